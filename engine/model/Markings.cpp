/*
 * Lays out the small marks attached to a note: horizontal episema bars, accents, ictus strokes and
 * morae, plus the x where a brace attaches. Each layout reads its note's bounds, staff position
 * and glyph, and its neume's notes and first ledger line. It writes the mark's own bounds in the
 * note's coordinates. Mora layout also reads the next notation through the neume's score. It may
 * enlarge the neume's calculatedTrailingSpace, the one write to shared state here.
 */
#include "model/Markings.h"

#include "drawing/GlyphVisualizer.h"
#include "model/Neume.h"
#include "model/NotationSequence.h"
#include "model/Note.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace neumora {

namespace {

GlyphCode glyphOf(const Note& note) {
    return note.glyphVisualizer ? note.glyphVisualizer->glyphCode : GlyphCode::None;
}

bool isSwash(GlyphCode code) {
    return code == GlyphCode::Porrectus1 || code == GlyphCode::Porrectus2 ||
           code == GlyphCode::Porrectus3 || code == GlyphCode::Porrectus4;
}

// A whole number with odd magnitude: 3 and -3 qualify, while 3.5 and 2 do not.
bool isOddWhole(double s) {
    return s == std::floor(s) && std::fmod(std::fabs(s), 2) == 1;
}

// A diamond right after a diamond one step higher: the two overlap, so the
// bar covers only the visible part.
bool isShortenedDiamond(const Note& note) {
    // Only a note after the first in its neume can be shortened; a note not found in the list is
    // not.
    if (glyphOf(note) != GlyphCode::PunctumInclinatum || !note.neume) return false;
    const auto& notes = note.neume->notes;
    for (size_t i = 1; i < notes.size(); ++i) {
        if (notes[i].get() != &note) continue;
        const Note& previous = *notes[i - 1];
        return glyphOf(previous) == GlyphCode::PunctumInclinatum &&
               previous.staffPosition == note.staffPosition + 1;
    }
    return false;
}

MarkingPositionHint orDefault(MarkingPositionHint hint, MarkingPositionHint fallback) {
    return hint == MarkingPositionHint::Default ? fallback : hint;
}

} // namespace

void HorizontalEpisema::performLayout(ChantContext& ctxt) {
    const double si = ctxt.staffInterval;
    const double d = 0.25 * si;
    const GlyphCode code = glyphOf(*note);
    std::optional<int> ledger;
    if (note->neume && !note->neume->ledgerLines.empty())
        ledger = note->neume->ledgerLines.front().staffPosition;

    // s is a height in staff intervals (y / SI); the bar is kept in a space,
    // off the staff and ledger lines.
    double s;
    // Below, y is a quarter interval under the note. With SI 10 and a bottom of 12, y is 14.5 and
    // s is ceil(1.45) = 2, which is even, so s becomes (2 + 0.75 + 1.2) / 2 = 1.975.
    if (positionHint == MarkingPositionHint::Below) {
        double y = note->bounds.bottom() + d;
        if (code == GlyphCode::None) y += si / 2;
        s = std::ceil(y / si);
        if (std::fmod(s, 2) == 0) {
            s = (s + 0.75 + (y - d) / si) / 2;
        } else {
            // An odd s snaps to a third of the form (2k + 1) / 3. A bottom of 3 gives y 5.5 and s
            // = (2·1 + 1) / 3 = 1, a whole odd height, so s moves 2/3 further down on a staff or
            // ledger line and 1/3 elsewhere. The ledger line is compared with -s because s grows
            // downward while staff positions grow upward.
            s = (2 * std::ceil(1.5 * y / si - 0.5) + 1) / 3;
            if (isOddWhole(s)) s += (std::fabs(s) < 4 || ledger == -s) ? 2.0 / 3 : 1.0 / 3;
        }
    } else {
        double y = note->bounds.y - d;
        // Above mirrors below: the gap is taken over the note top, floor replaces ceil, and the
        // nudges go up.
        s = std::floor(y / si);
        if (std::fmod(s, 2) == 0) {
            s = (s - 0.75 + (y + d) / si) / 2;
        } else {
            s = (2 * std::floor(1.5 * y / si - 0.5) + 1) / 3;
            if (isOddWhole(s)) s -= (std::fabs(s) < 4 || ledger == -s) ? 2.0 / 3 : 1.0 / 3;
        }
    }

    double x = note->bounds.x;
    double w = note->bounds.width;
    // A swash gets a bar one interval wide from its left edge, and a note without a glyph gets the
    // interval to its left.
    if (isSwash(code)) {
        w = si;
    } else if (code == GlyphCode::None) {
        // The end note of a swash: the bar sits at the end of the swash.
        w = si;
        x -= si;
    } else if (isShortenedDiamond(*note)) {
        w = note->bounds.width * 2 / 3;
        x += w / 2;
    } else if (code == GlyphCode::PunctumInclinatumLiquescent) {
        w = note->bounds.width * 2 / 3;
        x += w / 4;
    }

    // Each alignment keeps 80% of the width and pins one side: for a width of 10, Left covers 0–8,
    // Center 1–9 and Right 2–10.
    switch (alignment) {
    case HorizontalEpisemaAlignment::Left:
        w *= 0.8;
        break;
    case HorizontalEpisemaAlignment::Center:
        x += 0.1 * w;
        w *= 0.8;
        break;
    case HorizontalEpisemaAlignment::Right:
        x += 0.2 * w;
        w *= 0.8;
        break;
    case HorizontalEpisemaAlignment::Default:
        break;
    }

    // The bar is one line weight thick and centred vertically on s intervals.
    bounds = Rect(x, s * si - ctxt.episemaLineWeight / 2, w, ctxt.episemaLineWeight);
    origin = Point{0, 0};
}

SvgNodePtr HorizontalEpisema::createSvgNode(ChantContext& ctxt) {
    return createNode("rect", {{"x", bounds.x},
                               {"y", bounds.y},
                               {"width", bounds.width},
                               {"height", bounds.height},
                               {"fill", ctxt.neumeLineColor},
                               {"class", "horizontalEpisema"}});
}

double BracePoint::getAttachmentX(const Note* other) const {
    // A given other note replaces the brace point's own; a note without a neume is measured from
    // 0.
    const Note* target = other ? other : note;
    if (!target) throw std::logic_error("BracePoint.getAttachmentX: the brace point has no note");
    const double neumeX = target->neume ? target->neume->bounds.x : 0;
    return neumeX +
           (attachment == BraceAttachment::Left ? target->bounds.x : target->bounds.right());
}

Accent::Accent(ChantContext& ctxt, Note* note, GlyphCode code)
    : GlyphVisualizer(ctxt, code), note(note) {}

void Accent::performLayout(ChantContext& ctxt) {
    // A note at 2 puts the accent at 4, and a note at 5 puts it at 6.
    setGlyph(ctxt, glyphCode);
    // Over the staff while the note is inside it, just over the note above it.
    setStaffPosition(ctxt, std::max(note->staffPosition + 1, 4));
    // The ring glyphs lie half their width left of their box; this centres them.
    bounds.x = note->bounds.x + bounds.width / 2;
}

Ictus::Ictus(ChantContext& ctxt, Note* note)
    : GlyphVisualizer(ctxt, GlyphCode::VerticalEpisemaAbove), note(note) {}

void Ictus::performLayout(ChantContext& ctxt) {
    const double si = ctxt.staffInterval;
    const MarkingPositionHint hint = orDefault(positionHint, MarkingPositionHint::Below);
    const bool above = hint == MarkingPositionHint::Above;
    const int target = note->staffPosition + (above ? 1 : -1);

    // An episema left at the default goes above its note.
    const bool hitsEpisema =
        !note->marks().episemata.empty() && orDefault(note->marks().episemata.front()->positionHint,
                                                      MarkingPositionHint::Above) == hint;
    bool hitsLine = false;
    // Odd positions, negative ones included, are lines. Those within ±3 are staff lines; others
    // count only as the neume's first ledger line.
    if (target % 2 != 0) {
        hitsLine =
            std::abs(target) < 4 || (note->neume && !note->neume->ledgerLines.empty() &&
                                     note->neume->ledgerLines.front().staffPosition == target);
    }

    const GlyphCode noteGlyph = glyphOf(*note);
    double offset;
    double extra = 0;
    if (isSwash(noteGlyph)) {
        offset = si / 2;
    } else if (noteGlyph == GlyphCode::None) {
        offset = -si / 2;
    } else {
        offset = note->bounds.width / 2;
        // A diamond is taller than a square: move the stroke further off.
        if (noteGlyph == GlyphCode::PunctumInclinatum && !hitsLine && !hitsEpisema) extra = 0.3;
    }
    if (hitsEpisema) extra = 0.4;

    setGlyph(ctxt, positionHint == MarkingPositionHint::Above ? GlyphCode::VerticalEpisemaAbove
                                                              : GlyphCode::VerticalEpisemaBelow);
    const double direction = above ? -1 : 1;
    // Below in a space, the stroke moves 0.2 SI up toward the note. Below on a line next to an
    // episema, it moves 0.7 SI down.
    const double shift = direction * si * (extra + (hitsLine ? 0.3 : -0.2));
    setStaffPosition(ctxt, target);
    bounds.x = note->bounds.x + offset - origin.x;
    bounds.y += shift;
}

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
        // A note missing from its neume's list leaves index at the end and is handled as the
        // neume's last note.
        size_t index = 0;
        while (index < notes.size() && notes[index].get() != note)
            ++index;
        if (index + 1 < notes.size()) {
            const Note* candidate = notes[index + 1].get();
            // When the next note is the neume's last and has its own mora, the offset grows by the
            // distance between their right edges, so both dots share one column.
            if (index + 2 == notes.size() && !candidate->marks().morae.empty()) {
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

    // With SI 10, a dot for a note on a line sits 7.5 up by default or 7.5 down when placed below.
    // A dot for a note in a space placed above or below moves 17.5.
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
        // By default a dot in a space stays level, unless the next note is one step lower, which
        // raises it a quarter interval.
        if (onLine)
            shift = -0.75 * si;
        else if (next && next->staffPosition == note->staffPosition - 1)
            shift = -0.25 * si;
        break;
    }

    bounds.x = note->bounds.right() + horizontalOffset;
    bounds.y += shift;
}

} // namespace neumora
