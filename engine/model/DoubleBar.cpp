/*
 * Lays out a double bar as two strokes spanning positions -3 to 3.
 */
#include "model/DoubleBar.h"

namespace neumora {

void DoubleBar::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    layoutBars(ctxt, -3, 3, 2);
    finishLayout(ctxt);
}

} // namespace neumora
