/*
 * Lays out a lone oriscus as one glyph, chosen by liquescence, then by a written direction, and
 * otherwise by the first note of the next neume in the score. Because of that last case,
 * resetDependencies marks the neume for layout again only when no direction is written.
 */
#include "model/Oriscus.h"

#include "model/Clef.h"
#include "model/NotationSequence.h"

namespace neumora {

void Oriscus::resetDependencies() {
    const Note& n = *note(0);
    if (!n.hasModifier(NoteShapeModifiers::Ascending) &&
        !n.hasModifier(NoteShapeModifiers::Descending))
        needsLayout = true;
}

GlyphCode Oriscus::glyphFor(const ChantContext& ctxt) const {
    const Note& n = *note(0);
    if (n.liquescent != LiquescentType::None) return GlyphCode::OriscusLiquescent;
    if (n.hasModifier(NoteShapeModifiers::Ascending)) return GlyphCode::OriscusAsc;
    if (n.hasModifier(NoteShapeModifiers::Descending)) return GlyphCode::OriscusDes;

    // With no score, no following neume, or one with no notes, the oriscus falls back to
    // descending.
    ChantNotationElement* after = score ? score->nextNeume(notationIndex) : nullptr;
    auto* next = dynamic_cast<Neume*>(after);
    if (!next || next->notes.empty()) return GlyphCode::OriscusDes;
    const Note& following = *next->notes.front();
    // The next neume may stand under another clef: compare by pitch where
    // both a pitch and a clef are known.
    int position = following.staffPosition;
    const Clef* clef = score ? score->clefAt(notationIndex) : nullptr;
    if (following.pitch && clef) position = clef->pitchToStaffPosition(*following.pitch);
    // Equal positions also give descending: a following note at 3 after an oriscus at 3 yields
    // OriscusDes.
    return position > n.staffPosition ? GlyphCode::OriscusAsc : GlyphCode::OriscusDes;
}

void Oriscus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).noteAt(note(0), glyphFor(ctxt));
    finishLayout(ctxt);
}

void Oriscus::positionMarkings() {
    positionEpisemataAbove(*note(0));
}

} // namespace neumora
