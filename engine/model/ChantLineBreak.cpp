/*
 * A source line break adds no trailing space and lays out to an empty box.
 */
#include "model/ChantLineBreak.h"

namespace neumora {

ChantLineBreak::ChantLineBreak(bool justify) : justify(justify) {
    trailingSpace = TrailingSpace::fixed(0);
    calculatedTrailingSpace = 0;
}

void ChantLineBreak::performLayout(ChantContext&) {
    bounds = Rect(0, 0, 0, 0);
}

} // namespace neumora
