/*
 * Lays out a four-note porrectus flexus: a swash over the first two notes, then two notes whose
 * glyphs both follow the last note's liquescence.
 */
#include "model/PorrectusFlexus.h"

namespace neumora {

std::pair<GlyphCode, GlyphCode> PorrectusFlexus::flexusGlyphs(const Note& last) {
    // Tests run Small, Ascending, Descending, so SmallAscending (6) gives the small descending
    // pair, and LargeDescending (9) gives a plain punctum, then a descending liquescent one.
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

} // namespace neumora
