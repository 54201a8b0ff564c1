/*
 * Lays out a three-note porrectus: a line from the second note, a swash over the first two, then
 * the last note.
 */
#include "model/Porrectus.h"

namespace neumora {

GlyphCode Porrectus::lastNoteGlyph(const Note& note) {
    // Small is tested before Descending, so SmallDescending (10) gives TerminatingAscLiquescent.
    if (hasFlag(note.liquescent, LiquescentType::Small)) return GlyphCode::TerminatingAscLiquescent;
    if (hasFlag(note.liquescent, LiquescentType::Descending))
        return GlyphCode::PunctumQuadratumDesLiquescent;
    return GlyphCode::PodatusUpper;
}

void Porrectus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt)
        .lineFrom(note(1))
        .withPorrectusSwash(note(0), note(1))
        .noteAt(note(2), lastNoteGlyph(*note(2)));
    finishLayout(ctxt);
}

void Porrectus::positionMarkings() {
    positionPorrectusMarkings(*note(0), *note(1), *note(2));
}

} // namespace neumora
