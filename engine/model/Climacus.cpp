/*
 * Lays out a climacus as a virga on the first note, then, after one spacing, inclinata on the
 * remaining notes, and places its markings.
 */
#include "model/Climacus.h"

namespace neumora {

void Climacus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).virgaAt(note(0)).advanceBy(ctxt.intraNeumeSpacing).withInclinata(notesFrom(1));
    finishLayout(ctxt);
}

void Climacus::positionMarkings() {
    for (auto& n : notes)
        positionEpisemataAbove(*n);
    positionInclinataMorae(notesFrom(0));
}

} // namespace neumora
