/*
 * Lays out a podatus, then its diamonds after 0.68 of the intra-neume spacing.
 */
#include "model/PesSubpunctis.h"

namespace neumora {

void PesSubpunctis::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt)
        .withPodatus(note(0), note(1))
        .advanceBy(0.68 * ctxt.intraNeumeSpacing)
        .withInclinata(notesFrom(2));
    finishLayout(ctxt);
}

void PesSubpunctis::positionMarkings() {
    positionPodatusEpisemata(*note(0), *note(1));
    for (size_t i = 2; i < notes.size(); ++i)
        positionEpisemataAbove(*note(i));
    // Morae are placed from the podatus's upper note on, together with the diamonds.
    positionInclinataMorae(notesFrom(1));
}

} // namespace neumora
