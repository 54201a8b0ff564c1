/*
 * Lays out three repeated notes, each glyph chosen as for an apostropha, with the same gap between
 * each pair.
 */
#include "model/Tristropha.h"

#include "model/Apostropha.h"

namespace neumora {

void Tristropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    GlyphCode first = Apostropha::getNoteGlyphCode(*note(0));
    // The first note's glyph sets both gaps: a stropha halves them, so intraNeumeSpacing 6 gives 3
    // between each note.
    double advance =
        first == GlyphCode::Stropha ? ctxt.intraNeumeSpacing / 2 : ctxt.intraNeumeSpacing;
    build(ctxt)
        .noteAt(note(0), first)
        .advanceBy(advance)
        .noteAt(note(1), Apostropha::getNoteGlyphCode(*note(1)))
        .advanceBy(advance)
        .noteAt(note(2), Apostropha::getNoteGlyphCode(*note(2)));
    finishLayout(ctxt);
}

void Tristropha::positionMarkings() {
    for (int i = 0; i < 3; ++i)
        positionEpisemataAbove(*note(i));
}

} // namespace neumora
