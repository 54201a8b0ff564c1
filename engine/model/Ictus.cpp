/*
 * Places an ictus stroke one staff position above or below its note, in the note's coordinates. It
 * reads the note's staff position, glyph, bounds and first horizontal episema, and the first
 * ledger line of its neume. It sets the glyph and staff position first, then moves the box
 * sideways and vertically.
 */
#include "model/Ictus.h"

#include "model/HorizontalEpisema.h"
#include "model/Neume.h"
#include "model/Note.h"

#include <cstdlib>

namespace neumora {

namespace {

MarkingPositionHint orDefault(MarkingPositionHint hint, MarkingPositionHint fallback) {
    return hint == MarkingPositionHint::Default ? fallback : hint;
}

} // namespace

Ictus::Ictus(ChantContext& ctxt, Note* note)
    : GlyphVisualizer(ctxt, GlyphCode::VerticalEpisemaAbove), note(note) {}

void Ictus::performLayout(ChantContext& ctxt) {
    const double si = ctxt.staffInterval;
    // An unset hint means below, so a note at 2 targets position 1.
    const MarkingPositionHint hint = orDefault(positionHint, MarkingPositionHint::Below);
    const bool above = hint == MarkingPositionHint::Above;
    const int target = note->staffPosition + (above ? 1 : -1);

    // An episema left at the default goes above its note.
    const bool hitsEpisema =
        !note->episemata.empty() &&
        orDefault(note->episemata.front()->positionHint, MarkingPositionHint::Above) == hint;
    bool hitsLine = false;
    // Odd positions are lines, and a negative odd one also passes, since its remainder is -1.
    // Staff lines lie within ±3; any other line counts only as the neume's first ledger line.
    if (target % 2 != 0) {
        hitsLine =
            std::abs(target) < 4 || (note->neume && !note->neume->ledgerLines.empty() &&
                                     note->neume->ledgerLines.front().staffPosition == target);
    }

    const GlyphCode noteGlyph =
        note->glyphVisualizer ? note->glyphVisualizer->glyphCode : GlyphCode::None;
    double offset;
    double extra = 0;
    if (noteGlyph == GlyphCode::Porrectus1 || noteGlyph == GlyphCode::Porrectus2 ||
        noteGlyph == GlyphCode::Porrectus3 || noteGlyph == GlyphCode::Porrectus4) {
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
    // Positive terms push away from the note. Below in a space, the stroke moves 0.2 SI up toward
    // it. Below on a line next to an episema, it moves 0.7 SI down.
    const double shift = direction * si * (extra + (hitsLine ? 0.3 : -0.2));
    setStaffPosition(ctxt, target);
    bounds.x = note->bounds.x + offset - origin.x;
    bounds.y += shift;
}

} // namespace neumora
