/*
 * Lays out two virgas separated by the intra-neume spacing and puts each one's episemata above it.
 */
#include "model/Bivirga.h"

namespace neumora {

void Bivirga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).virgaAt(note(0)).advanceBy(ctxt.intraNeumeSpacing).virgaAt(note(1));
    finishLayout(ctxt);
}

void Bivirga::positionMarkings() {
    positionEpisemataAbove(*note(0));
    positionEpisemataAbove(*note(1));
}

} // namespace neumora
