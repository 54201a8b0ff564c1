/*
 * Lays out a quarter bar through the divider's shared bar layout.
 */
#include "model/QuarterBar.h"

namespace neumora {

void QuarterBar::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    layoutBars(ctxt, 2, 4);
    finishLayout(ctxt);
}

} // namespace neumora
