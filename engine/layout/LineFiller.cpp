/*
 * Fills one ChantLine from a score index. fill resets the line and the LineFillState, builds a
 * starting clef from the clef in force (taking lyrics a preceding double bar hands on), then
 * fillNotations walks the score. Each notation is placed through NotationPlacer and taken onto the
 * line until one does not fit, a break is forced, or a line break ends the line. Syllables without
 * notes that overflow can switch the line to running text: the walk restarts at the run, and from
 * then on each such syllable always fits and wraps itself. Afterwards LineBreaker, which holds
 * references to state_ and placer_, settles justification, the automatic custos and end-of-line
 * hyphens.
 */
#include "layout/LineFiller.h"

#include "drawing/ChantContext.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "layout/FillingHelpers.h"
#include "model/ChantLineBreak.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/DropCap.h"
#include "model/Lyric.h"
#include "model/TranslationText.h"

#include <algorithm>

namespace neumora {

using namespace filling;

// Out-of-range counts are clamped: 7 with 5 notations on the line keeps 5, and a negative count
// keeps 0. openTranslationAfter has one entry per taken notation, so it is shortened with the
// count to keep entry k tied to notation k.
void LineFillState::cutBack(ChantLine& line, int count, bool dropGaps) {
    count = std::clamp(count, 0, line.numNotationsOnLine);
    line.numNotationsOnLine = count;
    if (openTranslationAfter.size() > static_cast<size_t>(count))
        openTranslationAfter.resize(static_cast<size_t>(count));
    // With dropGaps false, the gaps of the removed notations stay so that notations given back
    // regain their spacing.
    if (dropGaps) line.dropGapsPastEnd();
}

// Members are built in declaration order (ctxt_, line_, state_, placer_, breaker_), so state_ and
// placer_ exist before breaker_ takes references to them.
LineFiller::LineFiller(ChantContext& ctxt, ChantLine& line)
    : ctxt_(ctxt), line_(line), placer_(ctxt, line), breaker_(ctxt, line, state_, placer_) {}

void LineFiller::fill(int startIndex, double width) {
    // Assigning a fresh state, rather than making a new object, keeps the breaker's reference
    // valid and leaves nothing from an earlier fill.
    state_ = LineFillState{};
    state_.width = width;
    startIndex = std::max(startIndex, 0);
    // An index with no notation is held to the notation count, so 12 in a score of 10 starts an
    // empty line at 10.
    if (!line_.score->hasNotation(startIndex))
        startIndex = std::min(startIndex, static_cast<int>(line_.score->notations.size()));
    startLine(startIndex, width);

    // This must run after startLine, which sets notationsStartIndex, and before the clef is built;
    // it looks at the notation just before the original start.
    std::vector<std::unique_ptr<Lyric>> carried = takeDoubleBarLyrics();

    // A clef that opens the line is its starting clef.
    if (line_.score->hasNotation(startIndex) &&
        line_.score->notations[static_cast<size_t>(startIndex)]->isClef())
        line_.notationsStartIndex = ++startIndex;
    // After a leading clef is skipped, the line's start is one past it, so clefAt(start - 1) in
    // makeStartingClef finds that same clef: starting at 5 with a clef at 5 gives a first notation
    // at 6 and a clone of clef 5.
    makeStartingClef(std::move(carried));

    // Set only once the starting clef exists, since placement of the first notation depends on it.
    state_.notationBoundary = line_.staffRight - custosAllowance(ctxt_);
    fillNotations();
    breaker_.decideJustification();
    breaker_.addAutomaticCustos();

    // startRunningText clears lastLyrics, so the line ends with the lyrics saved from before the
    // running text.
    if (line_.extraTextOnlyIndex && line_.lastLyricsBeforeTextOnly)
        line_.lastLyrics = *line_.lastLyricsBeforeTextOnly;
    if (width > 0) {
        breaker_.addEndOfLineHyphens();
        // numNotationsOnLine is passed as a count; the method checks the last notation actually
        // taken.
        hyphenateRunningTextEnd(line_.numNotationsOnLine);
    }

    // Also drops gaps that a cutBack with dropGaps false kept, now that the end of the line is
    // settled.
    line_.dropGapsPastEnd();

    if (width <= 0) {
        // An unbounded line ends at its last notation.
        ChantNotationElement* last = line_.numNotationsOnLine > 0
                                         ? line_.notationAt(line_.numNotationsOnLine - 1)
                                         : line_.startingClef.get();
        line_.staffRight = rightOf(*last);
        line_.justify = false;
    }
}

// Resets every per-line field, so a line filled again keeps nothing of its earlier fill; width 0
// or less makes the right edge unbounded.
void LineFiller::startLine(int startIndex, double width) {
    line_.notationsStartIndex = startIndex;
    line_.numNotationsOnLine = 0;
    line_.staffLeft = 0;
    line_.paddingLeft = 0;
    line_.staffRight = width > 0 ? width : ChantLine::unbounded;
    line_.justify = true;
    line_.toJustify.clear();
    line_.lastLyrics.clear();
    line_.extraTextOnlyIndex.reset();
    line_.extraTextOnlyLyricIndex = 0;
    line_.lastLyricsBeforeTextOnly.reset();
    line_.condensableSpaces.clear();
    line_.custos = nullptr;
    line_.automaticCustos.reset();

    // The first line makes room for the initial, centred in its padding.
    if (startIndex == 0 && line_.score->dropCap) {
        // Example: a cap 30 wide with padding 5 gives 40 of left padding and paddingLeft (40 - 30)
        // / 2 = 5, the cap sitting 5 in from each side.
        const double capWidth = widthOf(*line_.score->dropCap);
        const double padding = capWidth + 2 * line_.score->dropCap->padding;
        line_.staffLeft += padding;
        line_.paddingLeft = (padding - capWidth) / 2;
    }
}

std::vector<std::unique_ptr<Lyric>> LineFiller::takeDoubleBarLyrics() {
    std::vector<std::unique_ptr<Lyric>> carried;
    // The first line has no bar before it.
    if (line_.notationsStartIndex <= 0) return carried;
    ChantNotationElement* bar =
        line_.score->notations[static_cast<size_t>(line_.notationsStartIndex - 1)];
    if (!isDoubleBar(bar) || !bar->hasLyrics()) return carried;
    // A repeat sign ("ij.") or the asterisk belongs to the bar and stays
    // under it; anything else (a verse text) introduces what follows.
    const Lyric* first = bar->lyrics.front().get();
    // Only a bar with exactly one lyric is checked for a repeat sign or lone mark.
    if (bar->lyrics.size() == 1 && first &&
        (startsWithRepeatSign(first->originalText) || startsWithRepeatSign(first->text) ||
         isStandaloneMark(first->text) || isStandaloneMark(first->originalText)))
        return carried;

    // Null rows are kept as null so every copy stays in its original lyric row; the originals are
    // hidden by moving them to Lyric::hiddenY.
    double minX = ChantLine::unbounded;
    for (auto& lyric : bar->lyrics) {
        if (!lyric) {
            carried.push_back(nullptr);
            continue;
        }
        auto copy = std::make_unique<Lyric>(ctxt_, lyric->originalText, lyric->lyricType,
                                            lyric->notation, lyric->sourceIndex.value_or(0));
        copy->elidesToNext = lyric->elidesToNext;
        lyric->bounds.y = Lyric::hiddenY;
        minX = std::min(minX, copy->bounds.x);
        carried.push_back(std::move(copy));
    }
    // The copies are shifted so the leftmost sits at 0: copies at 12 and 18 become 0 and 6.
    for (auto& lyric : carried)
        if (lyric) lyric->bounds.x -= minX;
    return carried;
}

void LineFiller::makeStartingClef(std::vector<std::unique_ptr<Lyric>> carried) {
    // The line starts under the clef in force after the line before.
    Clef* active = line_.score->clefAt(line_.notationsStartIndex - 1);
    // With no clef before the start (the first line), a default clef is used.
    line_.startingClef = active ? active->clone() : Clef::defaultClef();
    line_.startingClef->score = line_.score;
    line_.startingClef->line = &line_;
    line_.startingClef->performLayout(ctxt_);
    line_.startingClef->bounds.x = line_.staffLeft;

    // The carried lyrics are handed to the clef only when at least one row is filled.
    bool any = false;
    for (const auto& lyric : carried)
        any = any || lyric != nullptr;
    if (any) LyricArray::setNotation(std::move(carried), line_.startingClef.get());
    // Merged so the first notation on the line is placed against the clef's lyrics.
    if (line_.startingClef->hasLyrics())
        LyricArray::mergeIn(line_.lastLyrics, LyricArray::view(line_.startingClef->lyrics));
}

void LineFiller::fillNotations() {
    // curr starts as the starting clef, so the first notation's prev is the clef; prevNeume
    // follows the last notation that is not text-only.
    ChantNotationElement* curr = line_.startingClef.get();
    ChantNotationElement* prevNeume = nullptr;
    for (int i = line_.notationsStartIndex; line_.score->hasNotation(i); ++i) {
        ChantNotationElement* prev = curr;
        if (!isTextOnly(curr)) prevNeume = curr;
        curr = line_.score->notations[static_cast<size_t>(i)];
        // Read before placeNotation, which may not change it, but startRunningText below does.
        const bool runningText = line_.extraTextOnlyIndex.has_value();
        bool fits = placeNotation(i, prev, prevNeume);

        if (isRunningTextCandidate(i, fits)) {
            if (!runningText) {
                if (startRunningText(i)) {
                    // Start again at the run, now set under the line.
                    const int runStart = *line_.extraTextOnlyIndex;
                    curr = lineNotationOrClef(runStart - 1);
                    prevNeume = line_.neumeBefore(runStart - 1);
                    i = runStart - 1;
                    continue;
                }
            } else {
                addRunningText(i, fits);
                // Running text wraps onto its own text lines, so a syllable taken into it never
                // ends the staff line.
                fits = true;
            }
        }

        if (!fits) {
            breaker_.endLine();
            return;
        }
        // true only for a line break on a bounded line; ended records that the line stopped before
        // the score did.
        if (takeNotation(i)) {
            state_.ended = true;
            return;
        }
    }
}

bool LineFiller::placeNotation(int index, const ChantNotationElement* prev,
                               ChantNotationElement* prevNeume) {
    ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    // Cleared on each placement because a notation can be placed again after a restart at a run.
    for (auto& lyric : curr->lyrics)
        if (lyric) lyric->lineWidth.reset();

    const bool runningText = line_.extraTextOnlyIndex.has_value();
    const double boundary = rightBoundaryFor(index, prev);
    const bool forced = isBreakForcedBefore(index, prevNeume);
    // Runs even when the break is forced, so the run start is recorded for the notation left
    // unplaced.
    noteTextRun(index, prev);
    remeasureIfWrapped(index);
    if (forced) {
        state_.unplacedIndex = index;
        return false;
    }
    // Running text's gaps go to a scratch list cleared on each call, so they never reach the
    // line's condensable spaces.
    state_.runningTextSpaces.clear();
    CondensableSpaces& spaces = runningText ? state_.runningTextSpaces : line_.condensableSpaces;
    return placer_.place(line_.lastLyrics, prevNeume, curr, boundary, spaces);
}

double LineFiller::rightBoundaryFor(int index, const ChantNotationElement* prev) const {
    const ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    ChantScore& score = *line_.score;
    // No custos will follow these: the custos is the notation itself, the
    // custos before it ends the line, or the score ends.
    if (!score.hasNotation(index + 1) || isCustos(curr) ||
        (isCustos(prev) && (curr->isDivider() || isLineBreak(curr))))
        return line_.staffRight;
    // For the second-to-last notation the limit is the larger of the custos boundary and the room
    // left by the final notation: staffRight 500, boundary 480, last width 12 gives 488.
    if (!score.hasNotation(index + 2)) {
        const double lastWidth = widthOf(*score.notations[static_cast<size_t>(index + 1)]);
        return std::max(state_.notationBoundary, line_.staffRight - lastWidth);
    }
    return state_.notationBoundary;
}

bool LineFiller::isBreakForcedBefore(int index, const ChantNotationElement* prevNeume) const {
    const ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    const bool textOnly = isTextOnly(curr);
    // Running text takes only syllables without notes; notes with a
    // syllable go to the next line.
    if (line_.extraTextOnlyIndex && !textOnly && !isLineBreak(curr) && !isCustos(curr) &&
        hasTextLyrics(*curr))
        return true;
    if (curr->isDivider() || isLineBreak(curr) || isCustos(curr)) return false;
    if (textOnly) {
        if (line_.extraTextOnlyIndex) return false;
        const Lyric* first = curr->lyrics.empty() ? nullptr : curr->lyrics.front().get();
        // A lone sign keeps no plain text; a marked-up one keeps only its plain text.
        if (first && (isStandaloneMark(first->originalText) || isStandaloneMark(first->text)))
            return false;
    }
    // The last two notations of the score are never forced onto a new line.
    if (!line_.score->hasNotation(index + 2)) return false;
    if (!prevNeume || prevNeume->keepWithNext) return false;
    // The notation before already reaches the end: it fitted only by
    // counting on condensing.
    return rightOf(*prevNeume) >= state_.notationBoundary;
}

void LineFiller::noteTextRun(int index, const ChantNotationElement* prev) {
    const ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    if (!isTextOnly(curr)) {
        // A run that notes follow on the staff is over; running text keeps
        // what it remembered until the line ends.
        if (!line_.extraTextOnlyIndex) {
            state_.textRunStart.reset();
            line_.lastLyricsBeforeTextOnly.reset();
        }
        return;
    }
    if (!isTextOnly(prev) || !state_.textRunStart) {
        // Once running text has started, the lyrics before it are known and
        // the line's own have been set aside.
        if (!line_.extraTextOnlyIndex) line_.lastLyricsBeforeTextOnly = line_.lastLyrics;
        state_.textRunStart = index;
    } else if (!hasTextLyrics(*line_.score->notations[static_cast<size_t>(*state_.textRunStart)])) {
        state_.textRunStart = index;
    }
}

void LineFiller::remeasureIfWrapped(int index) {
    ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    bool wrapped = false;
    for (const auto& lyric : curr->lyrics)
        wrapped = wrapped || (lyric && lyric->needsLayout);
    if (!wrapped) return;
    // A syllable wrapped on the line before is measured whole again.
    curr->performLayout(ctxt_);
    // needsLayout is cleared so the same syllable is not measured again on a later placement.
    for (auto& lyric : curr->lyrics)
        if (lyric) lyric->needsLayout = false;
}

bool LineFiller::isRunningTextCandidate(int index, bool fits) const {
    const ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    if (!ctxt_.useExtraTextOnly || !isTextOnly(curr)) return false;
    const LyricArray::List lyrics = LyricArray::view(curr->lyrics);
    if (!LyricArray::hasOnlyOneLyric(lyrics)) return false;
    // With running text active every single-lyric text-only syllable joins, whether or not it
    // fitted; before that only one that did not fit can start it.
    if (line_.extraTextOnlyIndex) return true;
    if (fits) return false;

    // A lone mark ("*") does not open running text unless text follows it.
    const int row = LyricArray::indexOfLyric(lyrics);
    const Lyric* lyric = lyrics[static_cast<size_t>(row)];
    // A syllable of at most one character that begins the run qualifies only when the next
    // notation is text-only with text in the same row.
    if (lyric->text.size() <= 1 && state_.textRunStart == index) {
        if (!line_.score->hasNotation(index + 1)) return false;
        const ChantNotationElement* next = line_.score->notations[static_cast<size_t>(index + 1)];
        return isTextOnly(next) && static_cast<size_t>(row) < next->lyrics.size() &&
               hasText(next->lyrics[static_cast<size_t>(row)].get());
    }
    return true;
}

bool LineFiller::startRunningText(int index) {
    int runStart = state_.textRunStart.value_or(index);
    // A run whose first syllable has no text cannot start running text; the caller then goes on
    // with the normal break.
    if (!hasTextLyrics(*line_.score->notations[static_cast<size_t>(runStart)])) return false;
    // Unless running text may begin at the line's first notation and the run starts there, running
    // text starts at index itself, after the lyrics of the nearest notation before it that has
    // text, or the clef's.
    if (!(runStart == line_.notationsStartIndex && ctxt_.startExtraTextOnlyFromFirst)) {
        runStart = index;
        LyricArray::List before = LyricArray::view(line_.startingClef->lyrics);
        for (int k = index - 1; k >= line_.notationsStartIndex; --k) {
            const ChantNotationElement* notation = line_.score->notations[static_cast<size_t>(k)];
            if (hasTextLyrics(*notation)) {
                before = LyricArray::view(notation->lyrics);
                break;
            }
        }
        line_.lastLyricsBeforeTextOnly = before;
    }
    line_.extraTextOnlyIndex = runStart;
    const ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    line_.extraTextOnlyLyricIndex =
        std::max(0, LyricArray::indexOfLyric(LyricArray::view(curr->lyrics)));
    line_.lastLyrics.clear();
    state_.textLineFirst = nullptr;
    // Keeps the notations before the run: start 10 and run 14 keep 4; the run's notations are
    // placed again as the walk restarts.
    state_.cutBack(line_, runStart - line_.notationsStartIndex);
    return true;
}

void LineFiller::addRunningText(int index, bool fits) {
    ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    const LyricArray::List lyrics = LyricArray::view(curr->lyrics);
    const int row = LyricArray::indexOfLyric(lyrics);
    if (row < 0) return;
    Lyric* lyric = lyrics[static_cast<size_t>(row)];

    // A new text line begins when the syllable did not fit, when it is the run's first, or when no
    // text line has begun yet.
    if (!fits || index == *line_.extraTextOnlyIndex || !state_.textLineFirst) {
        // Called before this syllable is taken, so the count points at the end of the text line
        // just closed.
        hyphenateRunningTextEnd(line_.numNotationsOnLine);
        double firstLine = line_.staffRight;
        // With running text allowed from the first notation, the first text line starts after the
        // lyrics before it: staffRight 500, their right 120, spacing 8 leave 372.
        if (ctxt_.startExtraTextOnlyFromFirst) {
            const LyricArray::List& before =
                line_.lastLyricsBeforeTextOnly ? *line_.lastLyricsBeforeTextOnly : line_.lastLyrics;
            const double right = finiteOr(LyricArray::getRight(before), 0);
            firstLine -= right + ctxt_.minLyricWordSpacing;
        }
        lyric->setMaxWidth(ctxt_, line_.staffRight, firstLine);
        // The syllable's own left edge starts the text line.
        curr->bounds.x = lyric->origin.x;
        state_.textLineFirst = curr;
    }
    // The text line's first syllable carries the line's width, grown to the right of each syllable
    // added.
    if (Lyric* first = firstLyric(*state_.textLineFirst)) first->lineWidth = lyric->getRight();
}

void LineFiller::hyphenateRunningTextEnd(int position) {
    // position is a count, so the syllable examined is the one before it.
    const int last = position - 1;
    if (last < 0 || last >= line_.numNotationsOnLine || !line_.isRunningText(last)) return;
    const LyricArray::List lyrics = LyricArray::view(line_.notationAt(last)->lyrics);
    const int row = LyricArray::indexOfLyric(lyrics);
    if (row < 0 || !lyrics[static_cast<size_t>(row)]->allowsConnector()) return;
    Lyric* lyric = lyrics[static_cast<size_t>(row)];
    // It fitted with room for its hyphen.
    useDefaultConnector(*lyric);
    // Walks back to the syllable that opens the text line, the one carrying lineWidth, and widens
    // it to include the hyphen.
    for (int k = last; k >= 0 && line_.isRunningText(k); --k) {
        Lyric* first = firstLyric(*line_.notationAt(k));
        if (first && first->lineWidth) {
            first->lineWidth = lyric->getRight();
            return;
        }
    }
}

bool LineFiller::takeNotation(int index) {
    ChantNotationElement* curr = line_.score->notations[static_cast<size_t>(index)];
    // Merged so the next notation is placed against these lyrics.
    LyricArray::mergeIn(line_.lastLyrics, LyricArray::view(curr->lyrics));

    // Each entry inherits the open translation of the entry before unless it ends here; one
    // starting here that ends further on takes over. A translation on 3 ending at 6 marks entries
    // 3 to 5 with 6, and 6 gets null.
    const ChantNotationElement* open =
        state_.openTranslationAfter.empty() ? nullptr : state_.openTranslationAfter.back();
    if (open == curr) open = nullptr;
    for (const auto& text : curr->texts().translationText)
        if (text && text->endNeume && text->endNeume->notationIndex > curr->notationIndex)
            open = text->endNeume;
    state_.openTranslationAfter.push_back(open);

    curr->line = &line_;
    ++line_.numNotationsOnLine;

    if (const auto* lineBreak = dynamic_cast<const ChantLineBreak*>(curr)) {
        // On an unbounded line a line break does not end the line; the walk goes on.
        if (state_.width <= 0) return false;
        // Justified when the break asks, when running text is on the line, or when the line
        // overflows.
        line_.justify = lineBreak->justify || line_.extraTextOnlyIndex.has_value() ||
                        line_.getWhitespaceOnRight(&ctxt_) < 0;
        if (line_.justify) {
            LyricArray::List gathered;
            line_.findNeumesToJustify(gathered);
        }
        return true;
    }
    // A neume after a custos clears it, so line_.custos is set only by a custos with no neume
    // after it on the line.
    if (isCustos(curr))
        line_.custos = static_cast<Custos*>(curr);
    else if (curr->isNeume())
        line_.custos = nullptr;
    return false;
}

ChantNotationElement* LineFiller::lineNotationOrClef(int index) const {
    // Indices before the line's first notation stand for the starting clef.
    if (index < line_.notationsStartIndex) return line_.startingClef.get();
    return line_.score->notations[static_cast<size_t>(index)];
}

} // namespace neumora
