/*
 * Merges the horizontal episemata of neighbouring notes into shared bars. addNote tests each
 * episema against the run's last member with startsNewRun, and join stretches that member up to
 * the new one and levels the run's height. run_ holds raw pointers into the notes' episemata.
 */
#include "layout/EpisemaRun.h"

#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Markings.h"
#include "model/Neume.h"
#include "model/Note.h"

#include <algorithm>

namespace neumora {

namespace {

// An episema's box is in its neume's coordinates; runs cross neumes.
double neumeX(const HorizontalEpisema& episema) {
    // A missing note or neume counts as x 0, so only the episema's own box is used.
    return episema.note && episema.note->neume ? episema.note->neume->bounds.x : 0;
}

double leftOf(const HorizontalEpisema& episema) {
    return neumeX(episema) + episema.bounds.x;
}

double rightOf(const HorizontalEpisema& episema) {
    return leftOf(episema) + episema.bounds.width;
}

bool isBelow(const HorizontalEpisema& episema) {
    return episema.positionHint == MarkingPositionHint::Below;
}

} // namespace

void EpisemaRun::addNote(const ChantContext& ctxt, Note& note) {
    if (note.marks().episemata.empty()) {
        run_.clear();
        return;
    }
    for (auto& owned : note.marks().episemata) {
        HorizontalEpisema& episema = *owned;
        if (run_.empty() || startsNewRun(ctxt, *run_.back(), episema, note)) {
            // A new run keeps only this episema; members of the old run keep the boxes already
            // given them.
            run_.assign(1, &episema);
            continue;
        }
        join(*run_.back(), episema);
        run_.push_back(&episema);
    }
}

bool EpisemaRun::startsNewRun(const ChantContext& ctxt, const HorizontalEpisema& previous,
                              const HorizontalEpisema& episema, const Note& note) const {
    // A default hint is laid out above the note, so it runs with those above.
    if (isBelow(previous) != isBelow(episema)) return true;
    if (previous.terminating) return true;
    if (previous.alignment == HorizontalEpisemaAlignment::Left ||
        previous.alignment == HorizontalEpisemaAlignment::Center)
        return true;
    if (episema.alignment == HorizontalEpisemaAlignment::Right ||
        episema.alignment == HorizontalEpisemaAlignment::Center)
        return true;
    // Example: with intraNeumeSpacing 3, a gap of 7 exceeds 6 and starts a new bar, unless the
    // note's glyph is empty, in which case it joins.
    const double distance = leftOf(episema) - rightOf(previous);
    const bool emptyGlyph =
        !note.glyphVisualizer || note.glyphVisualizer->glyphCode == GlyphCode::None;
    return distance > 2 * ctxt.intraNeumeSpacing && !emptyGlyph;
}

void EpisemaRun::join(HorizontalEpisema& previous, HorizontalEpisema& episema) {
    // The bar takes the height furthest from the notes.
    const double y = isBelow(episema) ? std::max(previous.bounds.y, episema.bounds.y)
                                      : std::min(previous.bounds.y, episema.bounds.y);
    // When the new episema already lies furthest from the notes, the whole run moves to its
    // height; otherwise only the new one moves to the run's height.
    if (episema.bounds.y == y) {
        for (HorizontalEpisema* member : run_)
            member->bounds.y = y;
    } else {
        episema.bounds.y = y;
    }
    // The previous bar reaches to where the new one starts: lefts 10 and 25 give width 15; lefts
    // 25 and 10 move the previous bar to 10 with width 15.
    const double width = leftOf(episema) - leftOf(previous);
    if (width < 0) {
        previous.bounds.x += width;
        previous.bounds.width = -width;
    } else {
        previous.bounds.width = width;
    }
}

} // namespace neumora
