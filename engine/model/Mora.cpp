/*
 * Places the dot after its note. performLayout resets the glyph and offset, then looks for the
 * note that follows, either in the same neume or, when the neume has no trailing space, as the
 * first note of the next notation. That note decides how far right and how high the dot sits. The
 * position hint, set beforehand by the neume's marking placement, picks above or below; Default
 * decides from the note's line or space and the next note's step.
 */
#include "model/Mora.h"

#include "model/Neume.h"
#include "model/NotationSequence.h"
#include "model/Note.h"

#include <cmath>

namespace neumora {

Mora::Mora(ChantContext& ctxt, Note* note) : GlyphVisualizer(ctxt, GlyphCode::Mora), note(note) {
    horizontalOffset = ctxt.staffInterval / 2 + origin.x;
}

void Mora::performLayout(ChantContext& ctxt) {
    const double si = ctxt.staffInterval;
    setGlyph(ctxt, GlyphCode::Mora);
    horizontalOffset = si / 2 + origin.x;
    setStaffPosition(ctxt, note->staffPosition);

    const Note* next = nullptr;
    if (Neume* neume = note->neume) {
        const auto& notes = neume->notes;
        size_t index = 0;
        while (index < notes.size() && notes[index].get() != note)
            ++index;
        // A note not found in its neume leaves index at the size and is handled like the last
        // note.
        if (index + 1 < notes.size()) {
            const Note* candidate = notes[index + 1].get();
            if (index + 2 == notes.size() && !candidate->morae.empty()) {
                // Both dots line up after the neume.
                horizontalOffset += candidate->bounds.right() - note->bounds.right();
                next = candidate;
            } else if (candidate->bounds.right() > note->bounds.right()) {
                horizontalOffset =
                    (candidate->bounds.right() - note->bounds.right() - bounds.right()) / 2;
                next = candidate;
            }
        } else if (neume->trailingSpace.isZero()) {
            // Joined to the next neume: its first note decides the height.
            ChantNotationElement* following =
                neume->score && neume->notationIndex >= 0
                    ? neume->score->notationAt(neume->notationIndex + 1)
                    : nullptr;
            if (following && following->isNeume()) {
                const auto& followingNotes = static_cast<Neume*>(following)->notes;
                if (!followingNotes.empty()) next = followingNotes.front().get();
            }
        } else if (note->shape != NoteShape::Inclinatum) {
            // The dot's reference point lies left of its ink (a negative
            // origin): the room after the neume grows by that distance, so
            // the next notation keeps clear of the dot.
            neume->calculatedTrailingSpace += std::abs(origin.x);
        }
    }

    // Odd staff positions are lines. With a staff interval of 10, a dot hinted above moves up 7.5
    // on a line and 17.5 in a space. On the default hint, a dot on a line goes up 7.5, and a dot
    // in a space goes up 2.5 only when the next note is one step lower.
    const bool onLine = note->staffPosition % 2 != 0;
    double shift = 0;
    switch (positionHint) {
    case MarkingPositionHint::Above:
        shift = (onLine ? -0.75 : -1.75) * si;
        break;
    case MarkingPositionHint::Below:
        shift = (onLine ? 0.75 : 1.75) * si;
        break;
    case MarkingPositionHint::Default:
        if (onLine)
            shift = -0.75 * si;
        else if (next && next->staffPosition == note->staffPosition - 1)
            shift = -0.25 * si;
        break;
    }

    // The offset is measured from the note's right edge, so the dot follows the note wherever the
    // builder put it.
    bounds.x = note->bounds.right() + horizontalOffset;
    bounds.y += shift;
}

} // namespace neumora
