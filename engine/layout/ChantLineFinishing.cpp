#include "layout/ChantLine.h"

#include <stdexcept>

namespace neumora {

void ChantLine::finishLayout(ChantContext&) {}

} // namespace neumora
