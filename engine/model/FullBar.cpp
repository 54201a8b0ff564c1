/*
 * Lays out a full bar as one stroke spanning positions -3 to 3.
 */
#include "model/FullBar.h"

namespace neumora {

void FullBar::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    layoutBars(ctxt, -3, 3);
    finishLayout(ctxt);
}

} // namespace neumora
