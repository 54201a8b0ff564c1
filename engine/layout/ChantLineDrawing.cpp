#include "layout/ChantLine.h"

#include <stdexcept>

namespace neumora {

SvgNodePtr ChantLine::createSvgNode(ChantContext&, double) { return createNode("g", {{"class", "chantLine"}}); }

} // namespace neumora
