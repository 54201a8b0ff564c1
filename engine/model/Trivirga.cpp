/*
 * Lays out three virgas one intraNeumeSpacing apart and places each note's episemata above it.
 */
#include "model/Trivirga.h"

namespace neumora {

void Trivirga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    double d = ctxt.intraNeumeSpacing;
    build(ctxt).virgaAt(note(0)).advanceBy(d).virgaAt(note(1)).advanceBy(d).virgaAt(note(2));
    finishLayout(ctxt);
}

void Trivirga::positionMarkings() {
    for (int i = 0; i < 3; ++i)
        positionEpisemataAbove(*note(i));
}

} // namespace neumora
