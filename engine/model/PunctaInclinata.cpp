/*
 * Lays out a run of diamonds from the first note on and places their morae.
 */
#include "model/PunctaInclinata.h"

namespace neumora {

void PunctaInclinata::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).withInclinata(notesFrom(0));
    finishLayout(ctxt);
}

void PunctaInclinata::positionMarkings() {
    positionInclinataMorae(notesFrom(0));
}

} // namespace neumora
