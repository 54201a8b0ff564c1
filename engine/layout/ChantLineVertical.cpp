#include "layout/ChantLine.h"

#include <stdexcept>

namespace neumora {

void ChantLine::performLayout(ChantContext&) {}

} // namespace neumora
