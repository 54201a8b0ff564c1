/*
 * Lays out a four-note scandicus flexus with one intra-neume spacing before its last part. When
 * the third note is a virga it is a podatus then a clivis; otherwise it is a punctum, a podatus
 * and a last note. The markings follow the same split.
 */
#include "model/ScandicusFlexus.h"

namespace neumora {

GlyphCode ScandicusFlexus::lastNoteGlyph(const Note& note) {
    // Small is never tested here, so LargeAscending (5) and SmallAscending (6) both give the
    // ascending liquescent punctum.
    if (hasFlag(note.liquescent, LiquescentType::Ascending))
        return GlyphCode::PunctumQuadratumAscLiquescent;
    if (hasFlag(note.liquescent, LiquescentType::Descending))
        return GlyphCode::PunctumQuadratumDesLiquescent;
    return GlyphCode::PunctumQuadratum;
}

void ScandicusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    double d = ctxt.intraNeumeSpacing;
    if (hasVirgaForm()) {
        build(ctxt).withPodatus(note(0), note(1)).advanceBy(d).withClivis(note(2), note(3));
    } else {
        // Here the first note is always a square punctum, even when it is a quilisma.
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
        positionEpisemataBelow(*note(0));
        positionPodatusMarkings(*note(1), *note(2));
        positionEpisemataAbove(*note(3));
    }
}

} // namespace neumora
