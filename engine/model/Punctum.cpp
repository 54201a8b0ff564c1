/*
 * Lays out a single-note punctum as one glyph chosen from the note's liquescence, shape and
 * modifiers, with its episemata placed above.
 */
#include "model/Punctum.h"

namespace neumora {

GlyphCode Punctum::glyphFor(const Note& note) {
    // Liquescence is checked first, so a liquescent cavum or quilisma still gets a liquescent
    // glyph; shape and then direction decide which one, and Large alone (1) gives the plain
    // liquescent punctum.
    if (note.liquescent != LiquescentType::None) {
        if (note.shape == NoteShape::Inclinatum) return GlyphCode::PunctumInclinatumLiquescent;
        if (note.shape == NoteShape::Oriscus) return GlyphCode::OriscusLiquescent;
        if (hasFlag(note.liquescent, LiquescentType::Ascending))
            return GlyphCode::PunctumQuadratumAscLiquescent;
        if (hasFlag(note.liquescent, LiquescentType::Descending))
            return GlyphCode::PunctumQuadratumDesLiquescent;
        return GlyphCode::PunctumQuadratumLiquescent;
    }
    if (note.hasModifier(NoteShapeModifiers::Cavum)) return GlyphCode::PunctumCavum;
    if (note.shape == NoteShape::Inclinatum) return GlyphCode::PunctumInclinatum;
    if (note.shape == NoteShape::Quilisma) return GlyphCode::Quilisma;
    return GlyphCode::PunctumQuadratum;
}

void Punctum::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    Note* n = note(0);
    build(ctxt).noteAt(n, glyphFor(*n));
    finishLayout(ctxt);
}

void Punctum::positionMarkings() {
    positionEpisemataAbove(*note(0));
}

} // namespace neumora
