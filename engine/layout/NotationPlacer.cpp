/*
 * Places one notation after the one before it while a line is being filled, and decides whether it
 * still fits. place runs the steps in order. The x position is set after the previous notation and
 * its trailing space, and the gap this leaves is measured as a CondensableSpace. The lyrics are
 * then fitted against the syllables of the previous notation. Moving notes to meet a syllable,
 * squeezing a hyphen or closing recorded gaps can all move the notation and shrink what the gaps
 * may give. Every call records its gap in the shared list, including a call that reports no fit.
 * The members hold the state of the current call.
 */
#include "layout/NotationPlacer.h"

#include "drawing/ChantContext.h"
#include "layout/ChantLine.h"
#include "layout/FillingHelpers.h"
#include "model/ChantNotationElement.h"
#include "model/Lyric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace neumora {

using namespace filling;

namespace {

// Passes over the verses of one notation: enough for the verses to agree,
// bounded whatever the input.
constexpr int maxLyricPasses = 8;

// A notation outside a no-width group is its own group.
const ChantNotationElement* groupOf(const ChantNotationElement* notation) {
    return notation->firstWithNoWidth ? notation->firstWithNoWidth : notation;
}

// Index of the first gap placed after the given notation, or 0 when the
// notation has no gap on this line.
size_t firstSpaceAfter(const CondensableSpaces& spaces, const ChantNotationElement* notation) {
    // The search runs from the end, so the last gap recorded for the notation decides. For
    // example, with gaps for A, B and C, the notation B gives 2, the index of C's gap.
    for (size_t k = spaces.size(); k > 0; --k)
        if (spaces.spaces[k - 1].notation == notation) return k;
    return 0;
}

} // namespace

NotationPlacer::NotationPlacer(ChantContext& ctxt, const ChantLine& line)
    : ctxt_(ctxt), line_(line) {}

bool NotationPlacer::place(const LyricArray::List& prevLyrics, ChantNotationElement* prev,
                           ChantNotationElement* curr, double rightNotationBoundary,
                           CondensableSpaces& spaces) {
    spaces_ = &spaces;
    prevLyrics_ = &prevLyrics;
    prev_ = prev;
    curr_ = curr;
    boundary_ = rightNotationBoundary;
    // The notation's own gap starts at zero; it stays zero when noGap_ is set.
    own_ = CondensableSpace{curr, 0, 0};

    placeAfterPrevious();
    measureGap();
    const bool hasPrevLyrics = std::any_of(prevLyrics.begin(), prevLyrics.end(),
                                           [](const Lyric* l) { return l != nullptr; });
    // With no syllable before, there is no hyphen or word spacing to keep, only the staff's left
    // limit.
    if (!hasPrevLyrics) return finish(placeFirstLyrics());

    keepClearOfSyllableBefore();
    if (!curr->hasLyrics()) return finish(notesFit());

    fitLyrics();
    fitStretchedHyphens();
    const double lyricsRight = LyricArray::getRight(LyricArray::view(curr->lyrics), true);
    // The notes are checked against the filling's boundary, and the lyrics against the staff's
    // right end. Both limits are widened by whatever the gaps may still give.
    return finish(notesFit() && lyricsRight <= line_.staffRight + spaces_->sum + own_.condensable);
}

void NotationPlacer::placeAfterPrevious() {
    const bool runningText = line_.extraTextOnlyIndex.has_value();
    const bool textOnly = isTextOnly(curr_);

    // A group written without width ends where it began: what follows it
    // stands over it.
    bool fixedX = false;
    const bool leavesGroup =
        prev_->hasNoWidth && (!curr_->hasNoWidth || groupOf(curr_) != groupOf(prev_));
    if (leavesGroup) {
        curr_->bounds.x = groupOf(prev_)->bounds.x;
        fixedX = true;
    } else {
        curr_->bounds.x = rightOf(*prev_);
    }

    // Syllables without notes, outside running text, and note-only notations after a negative
    // trailing space take over the trailing space from the previous notation instead of moving
    // past it.
    if ((textOnly && !runningText) || (!curr_->hasLyrics() && prev_->calculatedTrailingSpace < 0))
        passOnTrailingSpace(textOnly);
    else if (!fixedX)
        curr_->bounds.x += prev_->calculatedTrailingSpace;

    if (startsWord(firstLyric(*curr_)) && !prev_->isDivider() && !prev_->isAccidental() &&
        line_.numNotationsOnLine > 0)
        curr_->bounds.x += ctxt_.intraNeumeSpacing * ctxt_.interVerbalMultiplier;

    // noGap_ must be set before measureGap reads it.
    noGap_ = curr_->hasNoWidth || fixedX || (textOnly && runningText);
    // Running text is set from x 0. The vertical pass later shifts its rows.
    if (textOnly && runningText) curr_->bounds.x = 0;
}

void NotationPlacer::passOnTrailingSpace(bool textOnly) {
    curr_->calculatedTrailingSpace = prev_->calculatedTrailingSpace;
    // For example, an inherited trailing space of 30 and a first syllable 12 wide leave 18.
    if (Lyric* first = firstLyric(*curr_)) curr_->calculatedTrailingSpace -= widthOf(*first);
    const LyricArray::List lyrics = LyricArray::view(curr_->lyrics);
    if (!textOnly || !LyricArray::hasOnlyOneLyric(lyrics)) return;
    Lyric* lyric = lyrics[static_cast<size_t>(LyricArray::indexOfLyric(lyrics))];
    const double prevRight = finiteOr(LyricArray::getRight(*prevLyrics_), 0);
    const double staffRight = line_.staffRight;
    // A lone syllable without notes may not grow past the space between the syllable before, plus
    // word spacing, and the staff's right end. With no syllable before, it is measured from 0.
    lyric->setMaxWidth(ctxt_, staffRight, staffRight - prevRight - ctxt_.minLyricWordSpacing);
}

void NotationPlacer::measureGap() {
    if (noGap_) return;
    // The gap is what lies between the previous notation's right edge and this notation's x. For
    // example, a gap of 20 with a tolerance of 0.3 may give back 6.
    own_.total = curr_->bounds.x - rightOf(*prev_);
    own_.condensable = std::max(0.0, own_.total * ctxt_.condensingTolerance);
}

bool NotationPlacer::notesFit() const {
    return rightOf(*curr_) + curr_->calculatedTrailingSpace <=
           boundary_ + spaces_->sum + own_.condensable;
}

bool NotationPlacer::finish(bool fits) {
    if (fits && prev_->isAccidental()) keepAccidentalWithItsNote();
    // Fitting the lyrics may have moved the notation, so the gap is measured again before it is
    // recorded.
    if (!noGap_) own_.total = curr_->bounds.x - rightOf(*prev_);
    spaces_->push(own_);
    return fits;
}

void NotationPlacer::keepAccidentalWithItsNote() {
    // The accidental is set so that it ends, with its trailing space, exactly at the note.
    const double x = curr_->bounds.x - widthOf(*prev_) - prev_->calculatedTrailingSpace;
    if (!(std::fabs(x - prev_->bounds.x) > 0.1)) return;
    prev_->bounds.x = x;
    if (!spaces_->empty()) {
        // Once moved, the accidental's own gap can no longer give anything back.
        spaces_->back().condensable = 0;
        spaces_->recomputeSum();
    }
}

bool NotationPlacer::placeFirstLyrics() {
    const double limit = line_.staffLeft - line_.paddingLeft;
    double left = std::numeric_limits<double>::infinity();
    for (auto& lyric : curr_->lyrics) {
        if (!lyric) continue;
        // A syllable that went whole into the initial shows its hyphen.
        if (lyric->dropCap && lyric->text.empty() && lyric->allowsConnector())
            useDefaultConnector(*lyric);
        else
            lyric->setNeedsConnector(false);
        left = std::min(left, lyric->getLeft());
    }
    if (std::isfinite(left)) {
        if (left < limit) {
            // For example, with a limit of 20 and a syllable starting at 14, the notation moves 6
            // right.
            curr_->bounds.x += limit - left;
            left = limit;
        }
        // The gap may give back only as much as the syllable can move left before it reaches the
        // limit.
        own_.condensable = std::min(own_.condensable, std::max(0.0, left - limit));
    }
    double right = rightOf(*curr_) + curr_->calculatedTrailingSpace;
    for (auto& lyric : curr_->lyrics)
        if (lyric) right = std::max(right, lyric->getRight());
    return right <= boundary_ + spaces_->sum + own_.condensable;
}

void NotationPlacer::keepClearOfSyllableBefore() {
    // Only the first notation of a syllable that has no syllable of its own is kept clear; the gap
    // is then measured again.
    if (!curr_->firstOfSyllable || curr_->hasLyrics()) return;
    const int row = LyricArray::indexOfLyric(*prevLyrics_);
    if (row < 0) return;
    const double right = (*prevLyrics_)[static_cast<size_t>(row)]->getRight();
    if (curr_->bounds.x < right) {
        curr_->bounds.x = right;
        measureGap();
    }
}

void NotationPlacer::fitLyrics() {
    const LyricArray::List lyrics = LyricArray::view(curr_->lyrics);
    const LyricArray::List& prevLyrics = *prevLyrics_;
    const bool severalRows = countTextLyrics(lyrics) > 1;
    // With several verse rows a hyphen may shrink to the intra-neume spacing; with one row it may
    // shrink only to the word spacing.
    minHyphen_ = severalRows ? ctxt_.intraNeumeSpacing : ctxt_.minLyricWordSpacing;
    for (int pass = 0; pass < maxLyricPasses; ++pass) {
        bool moved = false;
        bool joined = false;
        for (size_t row = 0; row < lyrics.size(); ++row) {
            if (!hasText(lyrics[row])) continue;
            fitRow(*lyrics[row], row < prevLyrics.size() ? prevLyrics[row] : nullptr, moved,
                   joined);
        }
        // Another pass is made only when several rows are set and one row moved the notation while
        // another joined. Such a move can undo the fit of the rows already done.
        if (!(severalRows && moved && joined)) break;
    }
}

void NotationPlacer::fitRow(Lyric& lyric, Lyric* prevLyric, bool& moved, bool& joined) {
    // Only the gaps after the previous syllable's notation lie between the two syllables. Zero
    // counts every recorded gap.
    const size_t since = prevLyric ? firstSpaceAfter(*spaces_, prevLyric->notation) : 0;
    lyric.setNeedsConnector(false);
    // The connector of the syllable before is decided here again.
    if (prevLyric && prevLyric->allowsConnector()) prevLyric->setNeedsConnector(false);
    const double prevRight = prevLyric ? prevLyric->getRight() : 0;
    const double left = lyric.getLeft();
    double room = 0;

    if (!prevLyric || !prevLyric->allowsConnector()) {
        // A previous syllable that allows no hyphen ends a word.
        room = keepWordSpacing(prevRight, left, moved);
    } else if (prevRight + 0.1 > left - condensableSince(since)) {
        // The syllables meet, or would once condensed: no hyphen.
        joinSyllables(lyric, prevRight, left, since, moved);
        joined = true;
    } else {
        room = hyphenate(*prevLyric, prevRight, left, moved);
    }
    // Whatever room remains between the syllables caps what the gaps in between may still give
    // back.
    limitCondensing(room, since);
}

double NotationPlacer::keepWordSpacing(double prevRight, double left, bool& moved) {
    // Two words keep at least the word spacing between them.
    const double shortfall = prevRight + ctxt_.minLyricWordSpacing - left;
    // For example, with a previous syllable ending at 100, word spacing of 8 and a syllable
    // starting at 104, the notation moves 4 and no room is left. Starting at 115, it leaves a room
    // of 7.
    if (!(shortfall > 0)) return -shortfall;
    curr_->bounds.x += shortfall;
    moved = moved || shortfall > 0.5;
    return 0;
}

void NotationPlacer::joinSyllables(Lyric& lyric, double prevRight, double left, size_t since,
                                   bool& moved) {
    const double gap = left - prevRight;
    const double available = condensableSince(since);
    if (gap > 0.1 && available > 0) closeGapsSince(since, gap, available);
    // The difference is measured after the gaps have closed, so the syllable ends up starting
    // exactly where the previous one ends.
    const double difference = prevRight - lyric.getLeft();
    curr_->bounds.x += difference;
    moved = moved || std::fabs(difference) > 0.5;
}

void NotationPlacer::closeGapsSince(size_t since, double gap, double available) {
    // Each gap since the syllable before gives its share; whatever follows
    // a gap moves with it.
    double closed = 0;
    for (size_t k = since; k < spaces_->size(); ++k) {
        CondensableSpace& space = spaces_->spaces[k];
        // For example, closing 6 out of 12 available units makes a gap worth 4 give 2. The amount
        // closed so far carries every later notation back with its gap.
        const double share = std::min(space.condensable, gap * space.condensable / available);
        space.condensable -= share;
        space.total -= share;
        closed += share;
        space.notation->bounds.x -= closed;
    }
    curr_->bounds.x -= closed;
    spaces_->recomputeSum();
}

double NotationPlacer::hyphenate(Lyric& prevLyric, double prevRight, double left, bool& moved) {
    const double space = left - prevRight;
    if (ctxt_.minLyricWordSpacing < ctxt_.hyphenWidth && space < ctxt_.hyphenWidth)
        prevLyric.setNeedsConnector(true, std::max(space, minHyphen_));
    else
        useDefaultConnector(prevLyric);
    const double hyphenRight = prevLyric.getRight();
    // If the hyphen ends before the syllable, the space left is the room. Otherwise the notation
    // moves right by the overlap.
    if (!(hyphenRight + 0.1 > left)) return left - hyphenRight;
    const double shift = hyphenRight - left;
    curr_->bounds.x += shift;
    moved = moved || shift > 0.5;
    return 0;
}

void NotationPlacer::limitCondensing(double room, size_t since) {
    const double condensable = condensableSince(since);
    if (!(room < condensable && condensable > 0)) return;
    // For example, a room of 3 against 12 condensable units scales every gap since the syllable,
    // and the own gap, by 0.25. A negative room stops all of them.
    const double scale = std::max(0.0, room) / condensable;
    for (size_t k = since; k < spaces_->size(); ++k)
        spaces_->spaces[k].condensable *= scale;
    own_.condensable *= scale;
    spaces_->recomputeSum();
}

void NotationPlacer::fitStretchedHyphens() {
    // A hyphen stretched across a gap follows the gap as it finally is.
    const LyricArray::List lyrics = LyricArray::view(curr_->lyrics);
    const LyricArray::List& prevLyrics = *prevLyrics_;
    // Only rows where both notations have a syllable are checked, from the last row up.
    for (size_t row = std::min(lyrics.size(), prevLyrics.size()); row > 0; --row) {
        Lyric* lyric = lyrics[row - 1];
        Lyric* prevLyric = prevLyrics[row - 1];
        if (!lyric || !prevLyric || !prevLyric->needsConnector || prevLyric->connectorWidth == 0)
            continue;
        const double space =
            lyric->getLeft() - (prevLyric->getLeft() + prevLyric->widthWithoutConnector);
        // The space is measured from the end of the syllable's text, not from the end of its
        // current hyphen. A space of zero or less leaves the hyphen as it is.
        if (space >= ctxt_.hyphenWidth)
            useDefaultConnector(*prevLyric);
        else if (space > 0)
            prevLyric->setConnectorWidth(space);
    }
}

double NotationPlacer::condensableSince(size_t since) const {
    double sum = 0;
    for (size_t k = since; k < spaces_->size(); ++k)
        sum += spaces_->spaces[k].condensable;
    // The notation's own gap counts too, although it is not yet in the list.
    return sum + own_.condensable;
}

} // namespace neumora
