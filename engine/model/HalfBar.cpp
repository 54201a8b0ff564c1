/*
 * Lays out a half bar as one stroke spanning positions -2 to 2.
 */
#include "model/HalfBar.h"

namespace neumora {

void HalfBar::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    layoutBars(ctxt, -2, 2);
    finishLayout(ctxt);
}

} // namespace neumora
