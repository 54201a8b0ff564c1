#include "layout/ChantLine.h"

#include <stdexcept>

namespace neumora {

void ChantLine::buildFromChantNotationIndex(ChantContext&, int, double) { throw std::logic_error("TODO"); }

} // namespace neumora
