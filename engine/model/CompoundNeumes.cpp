/*
 * Lays out neumes built from a basic shape plus further notes by chaining builder calls on fixed
 * note indices. Each part's markings are then placed with the matching basic-neume routine. The
 * layouts read up to note(3), or note(4) for the torculus resupinus flexus, so the neume must hold
 * at least that many notes.
 */
#include "model/CompoundNeumes.h"

#include "model/BasicNeumes.h"

namespace neumora {

void PesSubpunctis::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    // The subpunctis follow the podatus at 0.68 of the usual spacing.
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
    // Morae start at note 1, so the top of the podatus is treated together with the subpunctis.
    positionInclinataMorae(notesFrom(1));
}

// Small is tested first, so a last note flagged both Small and Ascending gets the Small pair. With
// no liquescence, both notes are plain punctum quadratum.
std::pair<GlyphCode, GlyphCode> PorrectusFlexus::flexusGlyphs(const Note& last) {
    if (hasFlag(last.liquescent, LiquescentType::Small))
        return {GlyphCode::PunctumQuadratumDesLiquescent, GlyphCode::TerminatingDesLiquescent};
    if (hasFlag(last.liquescent, LiquescentType::Ascending))
        return {GlyphCode::PunctumQuadratum, GlyphCode::PunctumQuadratumAscLiquescent};
    if (hasFlag(last.liquescent, LiquescentType::Descending))
        return {GlyphCode::PunctumQuadratum, GlyphCode::PunctumQuadratumDesLiquescent};
    return {GlyphCode::PunctumQuadratum, GlyphCode::PunctumQuadratum};
}

void PorrectusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    auto [thirdGlyph, fourthGlyph] = flexusGlyphs(*note(3));
    // The line from the second note is added before the swash joins the first two notes, and the
    // two flexus notes follow.
    build(ctxt)
        .lineFrom(note(1))
        .withPorrectusSwash(note(0), note(1))
        .noteAt(note(2), thirdGlyph)
        .noteAt(note(3), fourthGlyph);
    finishLayout(ctxt);
}

void PorrectusFlexus::positionMarkings() {
    positionPorrectusFlexusMarkings(*note(0), *note(1), *note(2), *note(3));
}

GlyphCode ScandicusFlexus::lastNoteGlyph(const Note& note) {
    if (hasFlag(note.liquescent, LiquescentType::Ascending))
        return GlyphCode::PunctumQuadratumAscLiquescent;
    if (hasFlag(note.liquescent, LiquescentType::Descending))
        return GlyphCode::PunctumQuadratumDesLiquescent;
    return GlyphCode::PunctumQuadratum;
}

void ScandicusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    double d = ctxt.intraNeumeSpacing;
    // Both branches read four notes and differ only in how those notes are grouped into podatus
    // and clivis.
    if (hasVirgaForm()) {
        build(ctxt).withPodatus(note(0), note(1)).advanceBy(d).withClivis(note(2), note(3));
    } else {
        build(ctxt)
            .noteAt(note(0), GlyphCode::PunctumQuadratum)
            .withPodatus(note(1), note(2))
            .advanceBy(d)
            .noteAt(note(3), lastNoteGlyph(*note(3)));
    }
    finishLayout(ctxt);
}

void ScandicusFlexus::positionMarkings() {
    if (hasVirgaForm()) {
        positionPodatusMarkings(*note(0), *note(1));
        positionClivisMarkings(*note(2), *note(3));
    } else {
        // The first punctum takes its episemata below and the last takes them above, around the
        // podatus in the middle.
        positionEpisemataBelow(*note(0));
        positionPodatusMarkings(*note(1), *note(2));
        positionEpisemataAbove(*note(3));
    }
}

void TorculusResupinus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    // Reuses the torculus first-note and porrectus last-note glyph rules, so those notes are drawn
    // the same way as in the basic neumes.
    build(ctxt)
        .noteAt(note(0), Torculus::firstNoteGlyph(*note(0)))
        .withPorrectusSwash(note(1), note(2))
        .noteAt(note(3), Porrectus::lastNoteGlyph(*note(3)));
    finishLayout(ctxt);
}

void TorculusResupinus::positionMarkings() {
    positionPorrectusMarkings(*note(1), *note(2), *note(3));
    // Passes the swash's first note ahead of the opening note, the reverse of index order.
    positionClivisEpisemata(*note(1), *note(0));
}

void TorculusResupinusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    // The flexus glyphs are chosen by the fifth note, as for a porrectus flexus.
    auto [fourthGlyph, fifthGlyph] = PorrectusFlexus::flexusGlyphs(*note(4));
    build(ctxt)
        .noteAt(note(0), Torculus::firstNoteGlyph(*note(0)))
        .withPorrectusSwash(note(1), note(2))
        .noteAt(note(3), fourthGlyph)
        .noteAt(note(4), fifthGlyph);
    finishLayout(ctxt);
}

void TorculusResupinusFlexus::positionMarkings() {
    positionPorrectusFlexusMarkings(*note(1), *note(2), *note(3), *note(4));
    positionClivisEpisemata(*note(1), *note(0));
}

} // namespace neumora
