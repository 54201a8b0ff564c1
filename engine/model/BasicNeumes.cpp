/*
 * Lays out the two- and three-note neumes in the same three steps. The base layout resets the
 * element, a chain of builder calls places the notes, and finishLayout settles the left edge and
 * the lyrics. Each kind's positionMarkings either passes its notes to a helper for its shape or
 * sends the episemata above or below directly. Notes are read by fixed index, so each kind reads
 * two or three notes.
 */
#include "model/BasicNeumes.h"

namespace neumora {

void Podatus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).withPodatus(note(0), note(1));
    finishLayout(ctxt);
}

void Podatus::positionMarkings() {
    positionPodatusMarkings(*note(0), *note(1));
}

void PesQuassus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    Note* lower = note(0);
    Note* upper = note(1);
    auto builder = build(ctxt);
    // An oriscus as the lower note takes the ascending oriscus glyph; any other shape takes a
    // punctum quadratum.
    builder.noteAt(lower, lower->shape == NoteShape::Oriscus ? GlyphCode::OriscusAsc
                                                             : GlyphCode::PunctumQuadratum);
    // With the upper note one step higher, for example lower at 3 and upper at 4, the upper note
    // is drawn as a virga. For any other interval it becomes a punctum plus a line ending at the
    // lower note, and it takes the descending liquescent glyph only when its liquescence is
    // exactly LargeDescending.
    if (upper->staffPosition == lower->staffPosition + 1) {
        builder.virgaAt(upper);
    } else {
        builder.noteAt(upper, upper->liquescent == LiquescentType::LargeDescending
                                  ? GlyphCode::PunctumQuadratumDesLiquescent
                                  : GlyphCode::PunctumQuadratum);
        builder.withLineEndingAt(lower);
    }
    finishLayout(ctxt);
}

// Its markings keep the sides the source gave them.
void PesQuassus::positionMarkings() {}

void Clivis::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).withClivis(note(0), note(1));
    finishLayout(ctxt);
}

void Clivis::positionMarkings() {
    positionClivisMarkings(*note(0), *note(1));
}

void Climacus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    // A virga on the first note, the intra-neume spacing, then every later note as inclinatae.
    build(ctxt).virgaAt(note(0)).advanceBy(ctxt.intraNeumeSpacing).withInclinata(notesFrom(1));
    finishLayout(ctxt);
}

void Climacus::positionMarkings() {
    // All episemata go above; the morae helper gets every note from the first on, not only the
    // inclinatae.
    for (auto& n : notes)
        positionEpisemataAbove(*n);
    positionInclinataMorae(notesFrom(0));
}

void Scandicus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    // In virga form the first two notes make a podatus and the third a virga. Otherwise the first
    // note stands alone, as a quilisma if shaped so, and the last two make the podatus.
    if (hasVirgaForm()) {
        build(ctxt).withPodatus(note(0), note(1)).virgaAt(note(2));
    } else {
        GlyphCode first = note(0)->shape == NoteShape::Quilisma ? GlyphCode::Quilisma
                                                                : GlyphCode::PunctumQuadratum;
        build(ctxt).noteAt(note(0), first).withPodatus(note(1), note(2));
    }
    finishLayout(ctxt);
}

void Scandicus::positionMarkings() {
    if (hasVirgaForm()) {
        positionPodatusMarkings(*note(0), *note(1));
        positionEpisemataAbove(*note(2));
    } else {
        // The lone first note's episemata go below.
        positionEpisemataBelow(*note(0));
        positionPodatusMarkings(*note(1), *note(2));
    }
}

// Initio debilis is compared exactly rather than as a flag, and it is tested before the quilisma
// shape.
GlyphCode Torculus::firstNoteGlyph(const Note& note) {
    if (note.liquescent == LiquescentType::InitioDebilis)
        return GlyphCode::TerminatingDesLiquescent;
    if (note.shape == NoteShape::Quilisma) return GlyphCode::Quilisma;
    return GlyphCode::PunctumQuadratum;
}

GlyphCode Torculus::lastNoteGlyph(const Note& note) {
    // Small is tested first, so it wins over ascending or descending, and ascending is tested
    // before descending.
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

GlyphCode Porrectus::lastNoteGlyph(const Note& note) {
    // Small gives the terminating ascending glyph and descending the descending liquescent
    // punctum. Any other note ends on the podatus upper glyph.
    if (hasFlag(note.liquescent, LiquescentType::Small)) return GlyphCode::TerminatingAscLiquescent;
    if (hasFlag(note.liquescent, LiquescentType::Descending))
        return GlyphCode::PunctumQuadratumDesLiquescent;
    return GlyphCode::PodatusUpper;
}

void Porrectus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    // The line from the middle note is placed before the swash joining the first two notes, and
    // the third note comes last.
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
