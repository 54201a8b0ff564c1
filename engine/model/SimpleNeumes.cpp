/*
 * Lays out the one-figure neumes. Each performLayout runs the base layout, then feeds notes to a
 * builder with glyph codes and advances, then calls finishLayout; each positionMarkings places
 * episemata or morae afterwards. Distropha and Tristropha take their per-note glyphs from
 * Apostropha's static rule. Only the oriscus looks outside itself, at the next neume in the score.
 */
#include "model/SimpleNeumes.h"

#include "model/Clef.h"
#include "model/Markings.h"
#include "model/NotationSequence.h"

#include <optional>

namespace neumora {

// Any liquescence wins over the cavum modifier and over the quilisma shape, so a liquescent
// quilisma gets a punctum liquescent glyph.
GlyphCode Punctum::glyphFor(const Note& note) {
    if (note.liquescent != LiquescentType::None) {
        if (note.shape == NoteShape::Inclinatum) return GlyphCode::PunctumInclinatumLiquescent;
        if (note.shape == NoteShape::Oriscus) return GlyphCode::OriscusLiquescent;
        if (hasFlag(note.liquescent, LiquescentType::Ascending))
            return GlyphCode::PunctumQuadratumAscLiquescent;
        if (hasFlag(note.liquescent, LiquescentType::Descending))
            return GlyphCode::PunctumQuadratumDesLiquescent;
        return GlyphCode::PunctumQuadratumLiquescent;
    }
    // Cavum overrides the inclinatum and quilisma shapes: a cavum inclinatum gives PunctumCavum.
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

void Virga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).virgaAt(note(0));
    finishLayout(ctxt);
}

void Virga::positionMarkings() {
    positionEpisemataAbove(*note(0));
}

// Only an oriscus with no written direction depends on its neighbour, so only that one is marked
// for layout again.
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

    // Without a score, or when the next element is not a neume or has no notes, the oriscus
    // defaults to descending.
    ChantNotationElement* after = score ? score->nextNeume(notationIndex) : nullptr;
    auto* next = dynamic_cast<Neume*>(after);
    if (!next || next->notes.empty()) return GlyphCode::OriscusDes;
    const Note& following = *next->notes.front();
    // The next neume may stand under another clef: compare by pitch where
    // both a pitch and a clef are known.
    int position = following.staffPosition;
    // Example: a following note stored at 2 whose pitch this clef maps to 5 beats an oriscus at 3
    // and gives ascending; without a pitch or a clef, the stored 2 gives descending.
    const Clef* clef = score ? score->clefAt(notationIndex) : nullptr;
    if (following.pitch && clef) position = clef->pitchToStaffPosition(*following.pitch);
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

// A stropha shape beats liquescence and cavum; liquescence without a direction, such as Large (1),
// falls through to cavum or the plain punctum.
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
    // A hint that is already set is kept and still counts as the previous one; each default hint
    // goes above unless the one before it is above, so three defaults go above, below, above.
    for (auto& episema : note(0)->marks().episemata) {
        if (episema->positionHint == MarkingPositionHint::Default) {
            episema->positionHint = MarkingPositionHint::Above;
            if (previous == MarkingPositionHint::Above)
                episema->positionHint = MarkingPositionHint::Below;
        }
        previous = episema->positionHint;
    }
}

void Distropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    GlyphCode first = Apostropha::getNoteGlyphCode(*note(0));
    GlyphCode second = Apostropha::getNoteGlyphCode(*note(1));
    // Strophae stand closer together than plain apostrophae.
    double d = ctxt.intraNeumeSpacing;
    // Each stropha takes a quarter spacing off: with spacing 8, two strophae stand 4 apart, a
    // stropha and a punctum 6, and two puncta 8.
    double advance = d;
    if (first == GlyphCode::Stropha) advance -= d / 4;
    if (second == GlyphCode::Stropha) advance -= d / 4;
    build(ctxt).noteAt(note(0), first).advanceBy(advance).noteAt(note(1), second);
    finishLayout(ctxt);
}

void Distropha::positionMarkings() {
    positionEpisemataAbove(*note(0));
    positionEpisemataAbove(*note(1));
}

void Tristropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    GlyphCode first = Apostropha::getNoteGlyphCode(*note(0));
    // Only the first note decides the gap, and it is used twice: a first stropha halves both gaps
    // even when the later notes are not strophae.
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

void Bivirga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).virgaAt(note(0)).advanceBy(ctxt.intraNeumeSpacing).virgaAt(note(1));
    finishLayout(ctxt);
}

void Bivirga::positionMarkings() {
    positionEpisemataAbove(*note(0));
    positionEpisemataAbove(*note(1));
}

void Trivirga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    double d = ctxt.intraNeumeSpacing;
    build(ctxt).virgaAt(note(0)).advanceBy(d).virgaAt(note(1)).advanceBy(d).virgaAt(note(2));
    finishLayout(ctxt);
}

void Trivirga::positionMarkings() {
    for (int i = 0; i < 3; ++i)
        positionEpisemataAbove(*note(i));
}

// Every note from the first is handed to the diamond run, so there is no leading punctum.
void PunctaInclinata::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).withInclinata(notesFrom(0));
    finishLayout(ctxt);
}

void PunctaInclinata::positionMarkings() {
    positionInclinataMorae(notesFrom(0));
}

} // namespace neumora
