#include "layout/ChantLine.h"

#include <stdexcept>

namespace neumora {

void ChantLine::justifyElements(ChantContext&, bool, CondensableSpaces&) {}

void ChantLine::centerDividers() {}

} // namespace neumora
