/*
 * Lays out the three-note torculus as three glyphs in order, choosing the first and last by each
 * note's liquescence and shape; firstNoteGlyph is shared by the longer torculus forms.
 */
#include "model/Torculus.h"

namespace neumora {

GlyphCode Torculus::firstNoteGlyph(const Note& note) {
    // Initio debilis is checked before quilisma, so a note marked both gets
    // TerminatingDesLiquescent.
    if (note.liquescent == LiquescentType::InitioDebilis)
        return GlyphCode::TerminatingDesLiquescent;
    if (note.shape == NoteShape::Quilisma) return GlyphCode::Quilisma;
    return GlyphCode::PunctumQuadratum;
}

GlyphCode Torculus::lastNoteGlyph(const Note& note) {
    // Flags are tested in the order Small, Ascending, Descending, so a note flagged both Small and
    // Ascending gets TerminatingDesLiquescent.
    if (hasFlag(note.liquescent, LiquescentType::Small)) return GlyphCode::TerminatingDesLiquescent;
    if (hasFlag(note.liquescent, LiquescentType::Ascending))
        return GlyphCode::PunctumQuadratumAscLiquescent;
    if (hasFlag(note.liquescent, LiquescentType::Descending))
        return GlyphCode::PunctumQuadratumDesLiquescent;
    return GlyphCode::PunctumQuadratum;
}

void Torculus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt)
        .noteAt(note(0), firstNoteGlyph(*note(0)))
        .noteAt(note(1), GlyphCode::PunctumQuadratum)
        .noteAt(note(2), lastNoteGlyph(*note(2)));
    finishLayout(ctxt);
}

void Torculus::positionMarkings() {
    positionTorculusMarkings(*note(0), *note(1), *note(2));
}

} // namespace neumora
