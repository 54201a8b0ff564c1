#include "model/DominicanBar.h"

namespace neumora {

// Numbers 1 to 6 alternate between a bar ending on a space and one ending
// on the line below it, climbing the staff two positions at a time.
DominicanBar::DominicanBar(int number) {
    const int q = number - 1;
    staffPosition = q - 2 * (q % 2);
}

void DominicanBar::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    layoutBars(ctxt, staffPosition - 3, staffPosition);
    finishLayout(ctxt);
}

} // namespace neumora
