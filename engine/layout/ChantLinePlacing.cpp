/*
 * Places a line's notations one after another and decides whether each one still fits. For every
 * call, positionNotationElement sets curr's x from prev, measures the gap between them and pushes
 * exactly one entry onto the shared CondensableSpaces. While fitting syllables, it may shrink
 * earlier entries and move their notations left. A notation fits when it ends within the boundary
 * plus all the space that condensing could still give back. findNeumesToJustify chooses the
 * notations whose leading gap may widen when the line is spread and merges lyrics into prevLyrics.
 * getWhitespaceOnRight measures what is left after the last notation, the custos and the lyrics.
 */
#include "layout/ChantLine.h"

#include "drawing/ChantContext.h"
#include "layout/ChantScore.h"
#include "layout/FillingHelpers.h"
#include "model/Clef.h"
#include "model/Custos.h"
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

// Notations in a group without width report the group's first member; any other notation reports
// itself.
const ChantNotationElement* groupOf(const ChantNotationElement* notation) {
    return notation->firstWithNoWidth ? notation->firstWithNoWidth : notation;
}

// Index of the first gap placed after the given notation, or 0 when the
// notation has no gap on this line.
size_t firstSpaceAfter(const CondensableSpaces& spaces, const ChantNotationElement* notation) {
    // The search runs from the end, so the latest entry for the notation is found. For entries A,
    // B, C and notation B the result is 2, covering only C's gap. When the notation has no entry,
    // the result covers every gap.
    for (size_t k = spaces.size(); k > 0; --k)
        if (spaces.spaces[k - 1].notation == notation) return k;
    return 0;
}

// Returns 0 when from is at or past the end.
double condensableFrom(const CondensableSpaces& spaces, size_t from) {
    double sum = 0;
    for (size_t k = from; k < spaces.size(); ++k)
        sum += spaces.spaces[k].condensable;
    return sum;
}

} // namespace

bool ChantLine::positionNotationElement(ChantContext& ctxt, const LyricArray::List& prevLyrics,
                                        ChantNotationElement* prev, ChantNotationElement* curr,
                                        double rightNotationBoundary, CondensableSpaces& spaces) {
    // The gap before curr; it stays zero for notations that open no gap and is pushed only in
    // finish.
    CondensableSpace own{curr, 0, 0};
    const bool runningText = extraTextOnlyIndex.has_value();
    const bool textOnly = isTextOnly(curr);

    // A group written without width ends where it began: what follows it
    // stands over it.
    bool fixedX = false;
    // For example, if a group without width began at x 50, the first notation after the group is
    // placed at 50.
    const bool leavesGroup =
        prev->hasNoWidth && (!curr->hasNoWidth || groupOf(curr) != groupOf(prev));
    if (leavesGroup) {
        curr->bounds.x = groupOf(prev)->bounds.x;
        fixedX = true;
    } else {
        curr->bounds.x = rightOf(*prev);
    }

    // In this case curr inherits prev's trailing space less the width of its first syllable; a
    // trailing space of 30 and a syllable 12 wide leave 18.
    if ((textOnly && !runningText) || (!curr->hasLyrics() && prev->calculatedTrailingSpace < 0)) {
        // The syllable without notes stands where the space after the notes
        // begins, and passes that space on.
        curr->calculatedTrailingSpace = prev->calculatedTrailingSpace;
        if (Lyric* first = firstLyric(*curr)) curr->calculatedTrailingSpace -= widthOf(*first);
        const LyricArray::List lyrics = LyricArray::view(curr->lyrics);
        if (textOnly && LyricArray::hasOnlyOneLyric(lyrics)) {
            Lyric* lyric = lyrics[static_cast<size_t>(LyricArray::indexOfLyric(lyrics))];
            // Without previous lyrics prevRight is 0, so the syllable may take the whole staff
            // less the word spacing.
            const double prevRight = finiteOr(LyricArray::getRight(prevLyrics), 0);
            lyric->setMaxWidth(ctxt, staffRight, staffRight - prevRight - ctxt.minLyricWordSpacing);
        }
    } else if (!fixedX) {
        // Fixed positions inside a group take no trailing space.
        curr->bounds.x += prev->calculatedTrailingSpace;
    }

    // A new word is pushed right by the word spacing, except after a divider or an accidental and
    // while numNotationsOnLine is zero.
    if (startsWord(firstLyric(*curr)) && !prev->isDivider() && !prev->isAccidental() &&
        numNotationsOnLine > 0)
        curr->bounds.x += ctxt.intraNeumeSpacing * ctxt.interVerbalMultiplier;

    // No gap is recorded for notations without width, for notations pinned to their group, or for
    // running text, which restarts at x 0.
    const bool noGap = curr->hasNoWidth || fixedX || (textOnly && runningText);
    if (textOnly && runningText) curr->bounds.x = 0;
    auto measureGap = [&] {
        if (noGap) return;
        // Only a fraction of the gap can be condensed, and never a negative amount; a gap of 20
        // with a tolerance of 0.25 gives 5.
        own.total = curr->bounds.x - rightOf(*prev);
        own.condensable = std::max(0.0, own.total * ctxt.condensingTolerance);
    };
    measureGap();

    const auto finish = [&](bool fits) {
        // The accidental moves up to sit just before its note, with its trailing space. The last
        // entry is the accidental's own gap, which can no longer be condensed once the accidental
        // has moved.
        if (fits && prev->isAccidental()) {
            // The accidental keeps to the note it governs.
            const double x = curr->bounds.x - widthOf(*prev) - prev->calculatedTrailingSpace;
            if (std::fabs(x - prev->bounds.x) > 0.1) {
                prev->bounds.x = x;
                if (!spaces.empty()) {
                    spaces.back().condensable = 0;
                    spaces.recomputeSum();
                }
            }
        }
        // The gap is measured again because the syllable handling may have moved curr.
        if (!noGap) own.total = curr->bounds.x - rightOf(*prev);
        spaces.push(own);
        return fits;
    };
    // Notes fit if their right edge plus trailing space is within the boundary plus every
    // condensable gap so far, including curr's own.
    const auto notesFit = [&] {
        return rightOf(*curr) + curr->calculatedTrailingSpace <=
               rightNotationBoundary + spaces.sum + own.condensable;
    };

    const bool hasPrevLyrics = std::any_of(prevLyrics.begin(), prevLyrics.end(),
                                           [](const Lyric* l) { return l != nullptr; });
    // The first syllables on the line are pushed right so that none starts left of the limit.
    // Condensing may then bring them back only as far as the limit: with a limit of 10, a start of
    // 14 and a condensable amount of 6, only 4 remains.
    if (!hasPrevLyrics) {
        // Only the left end of the staff (or the initial) bounds the lyrics.
        const double limit = staffLeft - paddingLeft;
        double left = std::numeric_limits<double>::infinity();
        for (auto& lyric : curr->lyrics) {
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
                curr->bounds.x += limit - left;
                left = limit;
            }
            own.condensable = std::min(own.condensable, std::max(0.0, left - limit));
        }
        double right = rightOf(*curr) + curr->calculatedTrailingSpace;
        for (auto& lyric : curr->lyrics)
            if (lyric) right = std::max(right, lyric->getRight());
        // Here the rightmost syllable also counts towards the fit, not only the notes.
        return finish(right <= rightNotationBoundary + spaces.sum + own.condensable);
    }

    // A new syllable without text of its own never starts left of the end of the previous
    // syllable.
    if (curr->firstOfSyllable && !curr->hasLyrics()) {
        const int row = LyricArray::indexOfLyric(prevLyrics);
        if (row >= 0) {
            const double right = prevLyrics[static_cast<size_t>(row)]->getRight();
            if (curr->bounds.x < right) {
                curr->bounds.x = right;
                measureGap();
            }
        }
    }

    // Without lyrics only the notes decide the fit.
    if (!curr->hasLyrics()) return finish(notesFit());

    const LyricArray::List lyrics = LyricArray::view(curr->lyrics);
    const bool severalRows = countTextLyrics(lyrics) > 1;
    // Hyphens get a smaller minimum when several verses are stacked.
    const double minHyphen = severalRows ? ctxt.intraNeumeSpacing : ctxt.minLyricWordSpacing;
    // Rows move curr independently, so a push from one row can undo a join in another. Passes
    // repeat only while there are several rows, something moved by more than half a unit and a row
    // joined; there are never more than maxLyricPasses passes.
    for (int pass = 0; pass < maxLyricPasses; ++pass) {
        bool moved = false;
        bool joined = false;
        for (size_t row = 0; row < lyrics.size(); ++row) {
            Lyric* lyric = lyrics[row];
            if (!hasText(lyric)) continue;
            Lyric* prevLyric = row < prevLyrics.size() ? prevLyrics[row] : nullptr;
            // Gaps from `since` onward lie between the two syllables; only those can close that
            // distance.
            const size_t since = prevLyric ? firstSpaceAfter(spaces, prevLyric->notation) : 0;

            // Both connectors are cleared first so that a decision from an earlier pass does not
            // persist.
            lyric->setNeedsConnector(false);
            // The connector of the syllable before is decided here again.
            if (prevLyric && prevLyric->allowsConnector()) prevLyric->setNeedsConnector(false);
            const double prevRight = prevLyric ? prevLyric->getRight() : 0;
            const double left = lyric->getLeft();
            double room = 0;

            // After the end of a word the syllable is pushed right to keep the word spacing;
            // otherwise the spare distance becomes the row's room.
            if (!prevLyric || !prevLyric->allowsConnector()) {
                // Two words keep at least the word spacing between them.
                const double shortfall = prevRight + ctxt.minLyricWordSpacing - left;
                if (shortfall > 0) {
                    curr->bounds.x += shortfall;
                    moved = moved || shortfall > 0.5;
                } else {
                    room = -shortfall;
                }
            } else if (prevRight + 0.1 >
                       left - (condensableFrom(spaces, since) + own.condensable)) {
                // The syllables meet, or would once condensed: no hyphen.
                const double gap = left - prevRight;
                const double available = condensableFrom(spaces, since) + own.condensable;
                // Each gap gives up a share in proportion to its condensable amount, and every
                // notation after it moves by the total closed so far. For example, a gap of 6 with
                // gaps of 4 and 8 (12 available) takes 2 and 4: the first notation moves 2, the
                // second 6, and curr 6.
                if (gap > 0.1 && available > 0) {
                    // Each gap since the syllable before gives its share;
                    // whatever follows a gap moves with it.
                    double closed = 0;
                    for (size_t k = since; k < spaces.size(); ++k) {
                        CondensableSpace& space = spaces.spaces[k];
                        const double share =
                            std::min(space.condensable, gap * space.condensable / available);
                        space.condensable -= share;
                        space.total -= share;
                        closed += share;
                        space.notation->bounds.x -= closed;
                    }
                    curr->bounds.x -= closed;
                    spaces.recomputeSum();
                }
                // After condensing, curr is shifted so that its syllable starts exactly where the
                // previous one ends.
                const double difference = prevRight - lyric->getLeft();
                curr->bounds.x += difference;
                moved = moved || std::fabs(difference) > 0.5;
                joined = true;
            } else {
                // A hyphen narrower than usual is used only when the word spacing is below the
                // hyphen width and the space is too; it is never narrower than minHyphen.
                // Otherwise the default hyphen is used.
                const double space = left - prevRight;
                if (ctxt.minLyricWordSpacing < ctxt.hyphenWidth && space < ctxt.hyphenWidth)
                    prevLyric->setNeedsConnector(true, std::max(space, minHyphen));
                else
                    useDefaultConnector(*prevLyric);
                const double hyphenRight = prevLyric->getRight();
                // If the hyphen runs past the syllable, curr is pushed right by the overrun;
                // otherwise the space left over is the row's room.
                if (hyphenRight + 0.1 > left) {
                    const double shift = hyphenRight - left;
                    curr->bounds.x += shift;
                    moved = moved || shift > 0.5;
                } else {
                    room = left - hyphenRight;
                }
            }

            // Condensing may never bring the two syllables closer than
            // this row allows.
            const double condensable = condensableFrom(spaces, since) + own.condensable;
            // The condensable gaps are scaled down to fit the room; a room of 3 against 12
            // condensable scales each gap by 0.25. A negative room removes them all.
            if (room < condensable && condensable > 0) {
                const double scale = std::max(0.0, room) / condensable;
                for (size_t k = since; k < spaces.size(); ++k)
                    spaces.spaces[k].condensable *= scale;
                own.condensable *= scale;
                spaces.recomputeSum();
            }
        }
        if (!(severalRows && moved && joined)) break;
    }

    // A hyphen stretched across a gap follows the gap as it finally is.
    for (size_t row = std::min(lyrics.size(), prevLyrics.size()); row > 0; --row) {
        Lyric* lyric = lyrics[row - 1];
        Lyric* prevLyric = prevLyrics[row - 1];
        // Only hyphens set to a nonzero width need to follow the final gap.
        if (!lyric || !prevLyric || !prevLyric->needsConnector || prevLyric->connectorWidth == 0)
            continue;
        // The space measured is from the end of the previous syllable's text to the start of this
        // syllable. A space of at least a hyphen width gets the default hyphen, a smaller positive
        // space gets a hyphen of exactly that width, and an overlap leaves the hyphen unchanged.
        const double space =
            lyric->getLeft() - (prevLyric->getLeft() + prevLyric->widthWithoutConnector);
        if (space >= ctxt.hyphenWidth)
            useDefaultConnector(*prevLyric);
        else if (space > 0)
            prevLyric->setConnectorWidth(space);
    }

    const double lyricsRight = LyricArray::getRight(lyrics, true);
    // Notes must fit the boundary and lyrics must fit the staff's right end, both with the same
    // condensing allowance.
    return finish(notesFit() && lyricsRight <= staffRight + spaces.sum + own.condensable);
}

// Walks the line in units, an accidental together with its note, and skips running text. The
// previous unit's lyrics are merged into prevLyrics before each decision, so prevLyrics ends on
// the syllables just before the unit. Returns the last notation examined, or null if every
// notation was skipped.
ChantNotationElement* ChantLine::findNeumesToJustify(LyricArray::List& prevLyrics) {
    toJustify.clear();
    ChantNotationElement* lastLooked = nullptr;
    int prevFirst = -1;
    int prevLast = -1;
    const auto mergeUnit = [&](int first, int last) {
        for (int k = first; k <= last; ++k)
            LyricArray::mergeIn(prevLyrics, LyricArray::view(notationAt(k)->lyrics));
    };

    for (int k = 0; k < numNotationsOnLine;) {
        const int first = k;
        ChantNotationElement* notation = notationAt(first);
        // An accidental and its note take their space as one.
        const int last =
            notation->isAccidental() && first + 1 < numNotationsOnLine ? first + 1 : first;
        k = last + 1;
        if (extraTextOnlyIndex && notationsStartIndex + first >= *extraTextOnlyIndex &&
            isTextOnly(notation))
            continue;

        bool unitHasLyrics = false;
        for (int u = first; u <= last; ++u)
            unitHasLyrics = unitHasLyrics || hasTextLyrics(*notationAt(u));

        // The first unit is never a place for extra space. A unit is also excluded after
        // keepWithNext, inside a word, at a line break, as a custos without lyrics, or as the
        // score's opening notation under a drop cap.
        bool place = prevFirst >= 0;
        if (place) {
            mergeUnit(prevFirst, prevLast);
            const int row = LyricArray::indexOfLyric(prevLyrics);
            const bool continuesWord = !notation->isDivider() && row >= 0 &&
                                       prevLyrics[static_cast<size_t>(row)]->allowsConnector() &&
                                       unitHasLyrics;
            const bool opensScoreUnderInitial = !score->notations.empty() &&
                                                score->notations.front() == notation &&
                                                score->useDropCap && unitHasLyrics;
            if (notationAt(prevLast)->keepWithNext || continuesWord || isLineBreak(notation) ||
                (notation == custos && !unitHasLyrics) || opensScoreUnderInitial)
                place = false;
        }
        if (place) toJustify.push_back(notation);
        prevFirst = first;
        prevLast = last;
        lastLooked = notationAt(last);
    }
    // The final unit's lyrics are merged too, so prevLyrics covers the whole line on return.
    if (prevFirst >= 0) mergeUnit(prevFirst, prevLast);
    return lastLooked;
}

// The free space at the right is the staff's right end less whichever is further right, the notes
// or the lyrics. For example, a staff ending at 500 with notes to 470 and lyrics to 480 leaves 20.
// A negative value means the line overflows.
double ChantLine::getWhitespaceOnRight(const ChantContext* ctxt) const {
    const ChantNotationElement* last =
        numNotationsOnLine > 0 ? notationAt(numNotationsOnLine - 1) : startingClef.get();
    if (!last) return staffRight;
    // When the line ends in running text, the notation before extraTextOnlyIndex, or the starting
    // clef, counts as the last notation.
    if (extraTextOnlyIndex && numNotationsOnLine > 0 && isTextOnly(last)) {
        // Running text lies under the line: the staff ends before it.
        const int before = *extraTextOnlyIndex - 1;
        last = before >= notationsStartIndex ? score->notations[static_cast<size_t>(before)]
                                             : startingClef.get();
        if (!last) return staffRight;
    }

    double neumeEdge = rightOf(*last) + last->calculatedTrailingSpace;
    const LyricArray::List& lyrics =
        extraTextOnlyIndex && lastLyricsBeforeTextOnly ? *lastLyricsBeforeTextOnly : lastLyrics;
    // Without lyrics the edge is negative infinity, so the notes decide.
    double lyricEdge =
        finiteOr(LyricArray::getRight(lyrics), -std::numeric_limits<double>::infinity());

    // The custos adds its width and leading space only when it stands after the last notation, and
    // then its lyrics count too.
    if (custos) {
        if (custosStandsAfter(last)) {
            neumeEdge += widthOf(*custos) + custos->leadingSpace;
            if (custos->hasLyrics())
                lyricEdge = std::max(
                    lyricEdge,
                    finiteOr(LyricArray::getRight(LyricArray::view(custos->lyrics)), lyricEdge));
        }
    } else if (ctxt && notationsStartIndex + numNotationsOnLine <
                           static_cast<int>(score->notations.size())) {
        // With no custos yet but more notations to come, space is reserved for one, but only when
        // a context is supplied.
        neumeEdge += custosAllowance(*ctxt);
    }
    return staffRight - std::max(neumeEdge, lyricEdge);
}

} // namespace neumora
