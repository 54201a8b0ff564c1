/*
 * Lays out a one-note neume as a single glyph, picked from the note's shape, its liquescence and
 * its cavum modifier. It also sends the episemata on that note to alternating sides.
 */
#include "model/Apostropha.h"

#include "model/HorizontalEpisema.h"

#include <optional>

namespace neumora {

// Checks run in a fixed order: stropha shape before liquescence, ascending before descending, and
// liquescence before cavum. A punctum quadratum is the fallback.
GlyphCode Apostropha::getNoteGlyphCode(const Note& note) {
    if (note.shape == NoteShape::Stropha) return GlyphCode::Stropha;
    if (hasFlag(note.liquescent, LiquescentType::Ascending))
        return GlyphCode::PunctumQuadratumAscLiquescent;
    if (hasFlag(note.liquescent, LiquescentType::Descending))
        return GlyphCode::PunctumQuadratumDesLiquescent;
    if (note.hasModifier(NoteShapeModifiers::Cavum)) return GlyphCode::PunctumCavum;
    return GlyphCode::PunctumQuadratum;
}

void Apostropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).noteAt(note(0), getNoteGlyphCode(*note(0)));
    finishLayout(ctxt);
}

void Apostropha::positionMarkings() {
    // Several episemata on one note alternate sides, starting above.
    std::optional<MarkingPositionHint> previous;
    // Only episemata still at Default are changed, and one that follows an Above goes Below, so
    // three Defaults become Above, Below, Above. An explicit side is kept and counts as the
    // previous one.
    for (auto& episema : note(0)->episemata) {
        if (episema->positionHint == MarkingPositionHint::Default) {
            episema->positionHint = MarkingPositionHint::Above;
            if (previous == MarkingPositionHint::Above)
                episema->positionHint = MarkingPositionHint::Below;
        }
        previous = episema->positionHint;
    }
}

} // namespace neumora
