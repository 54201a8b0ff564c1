/*
 * Fills a line of the score from a notation index, one notation at a time, and then runs the later
 * passes. A fill resets what the line decided before, pads the staff for the initial, makes the
 * starting clef, and then places notations until one does not fit, a break is forced, or a line
 * break ends the line. After that it decides justification, adds an automatic custos and
 * end-of-line hyphens, and calls justifying, divider centring and finishing. The FillState lives
 * only for one fill. Running text is text-only syllables that no longer fit, set under the line as
 * wrapping text; when it starts, filling restarts at the run. cutBackTo and dropGapsPastEnd keep
 * openTranslationAfter and condensableSpaces in step with numNotationsOnLine.
 */
#include "layout/ChantLine.h"

#include "drawing/ChantContext.h"
#include "layout/ChantLineFillState.h"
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

void ChantLine::buildFromChantNotationIndex(ChantContext& ctxt, int startIndex, double width) {
    FillState state;
    state.width = width;
    state.total = static_cast<int>(score->notations.size());
    // A start past the end gives a line with only its starting clef.
    startIndex = std::clamp(startIndex, 0, state.total);

    notationsStartIndex = startIndex;
    numNotationsOnLine = 0;
    staffLeft = 0;
    paddingLeft = 0;
    // With width 0 or less the staff is unbounded while filling, and it is shrunk to the last
    // notation once filling ends.
    staffRight = width > 0 ? width : unbounded;
    justify = true;
    toJustify.clear();
    lastLyrics.clear();
    extraTextOnlyIndex.reset();
    extraTextOnlyLyricIndex = 0;
    lastLyricsBeforeTextOnly.reset();
    // Clears the loose-break limit that walking back may have set during an earlier fill.
    maxNumNotationsOnLine.reset();
    condensableSpaces.clear();
    custos = nullptr;
    automaticCustos.reset();

    // The first line makes room for the initial, centred in its padding.
    if (startIndex == 0 && score->dropCap) {
        const double capWidth = widthOf(*score->dropCap);
        // With a cap 40 wide and padding 5, the padding is 50, staffLeft becomes 50 and
        // paddingLeft (50 - 40) / 2 = 5.
        const double padding = capWidth + 2 * score->dropCap->padding;
        staffLeft += padding;
        paddingLeft = (padding - capWidth) / 2;
    }

    // This looks at the notation just before notationsStartIndex, so it must run before the index
    // moves past an opening clef.
    std::vector<std::unique_ptr<Lyric>> carried = takeDoubleBarLyrics(ctxt);

    // A clef that opens the line is its starting clef.
    if (startIndex < state.total && score->notations[static_cast<size_t>(startIndex)]->isClef())
        notationsStartIndex = ++startIndex;
    makeStartingClef(ctxt, std::move(carried));

    // Notations normally stop short of the right end by the room a custos needs; rightBoundaryFor
    // relaxes this near the score's end.
    state.notationBoundary = staffRight - custosAllowance(ctxt);
    // A brace carried from the line before has no note: finishing starts it
    // at this line's starting clef.

    fillNotations(ctxt, state);
    decideJustification(ctxt, state);
    // This comes after decideJustification because where the automatic custos stands depends on
    // whether the line is justified.
    addAutomaticCustos(ctxt);

    // With running text, the end-of-line hyphens belong to the lyrics before the run, not to the
    // running text.
    if (extraTextOnlyIndex && lastLyricsBeforeTextOnly) lastLyrics = *lastLyricsBeforeTextOnly;
    if (width > 0) {
        addEndOfLineHyphens(ctxt);
        hyphenateRunningTextEnd(numNotationsOnLine);
    }

    // Justifying must see only the gaps of notations that stay on this line.
    dropGapsPastEnd();

    CondensableSpaces noSpaces;
    if (width <= 0) {
        // An unbounded line ends at its last notation, or at the starting clef when it holds none,
        // and is never spread.
        ChantNotationElement* last =
            numNotationsOnLine > 0 ? notationAt(numNotationsOnLine - 1) : startingClef.get();
        staffRight = rightOf(*last);
        justify = false;
    }

    // An unbounded line has nothing to fit into: it is never condensed.
    justifyElements(ctxt, justify, width > 0 ? condensableSpaces : noSpaces);
    centerDividers();
    finishLayout(ctxt);
}

// When the notation before the line is a double bar with a verse text, copies its lyrics to move
// under the new starting clef, and hides the bar's own lyrics.
std::vector<std::unique_ptr<Lyric>> ChantLine::takeDoubleBarLyrics(ChantContext& ctxt) {
    std::vector<std::unique_ptr<Lyric>> carried;
    if (notationsStartIndex <= 0) return carried;
    ChantNotationElement* bar = score->notations[static_cast<size_t>(notationsStartIndex - 1)];
    if (!isDoubleBar(bar) || !bar->hasLyrics()) return carried;
    // A repeat sign ("ij.") or the asterisk belongs to the bar and stays
    // under it; anything else (a verse text) introduces what follows.
    const Lyric* first = bar->lyrics.front().get();
    if (bar->lyrics.size() == 1 && first &&
        (startsWithRepeatSign(first->originalText) || startsWithRepeatSign(first->text) ||
         isStandaloneMark(first->text) || isStandaloneMark(first->originalText)))
        return carried;

    double minX = unbounded;
    for (auto& lyric : bar->lyrics) {
        if (!lyric) {
            // A null entry keeps later lyrics on their own rows.
            carried.push_back(nullptr);
            continue;
        }
        auto copy =
            std::make_unique<Lyric>(ctxt, lyric->originalText, lyric->lyricType, lyric->notation,
                                    lyric->notations, lyric->sourceIndex.value_or(0));
        copy->elidesToNext = lyric->elidesToNext;
        // The original stays on the bar but is moved out of sight, so the text is drawn only once.
        lyric->bounds.y = Lyric::hiddenY;
        minX = std::min(minX, copy->bounds.x);
        carried.push_back(std::move(copy));
    }
    // Shifts the copies so the leftmost starts at 0: copies at x 12 and 30 become 0 and 18.
    for (auto& lyric : carried)
        if (lyric) lyric->bounds.x -= minX;
    return carried;
}

void ChantLine::makeStartingClef(ChantContext& ctxt, std::vector<std::unique_ptr<Lyric>> carried) {
    // The line starts under the clef in force after the line before.
    Clef* active = score->clefAt(notationsStartIndex - 1);
    // Without a clef in force, the line starts under the default clef.
    startingClef = active ? active->clone() : Clef::defaultClef();
    startingClef->score = score;
    startingClef->line = this;
    startingClef->performLayout(ctxt);
    startingClef->bounds.x = staffLeft;

    // The carried lyrics are handed to the clef only when at least one row is not null.
    bool any = false;
    for (const auto& lyric : carried)
        any = any || lyric != nullptr;
    if (any) LyricArray::setNotation(std::move(carried), startingClef.get());
    // The clef's lyrics count as the line's last lyrics until a notation adds its own.
    if (startingClef->hasLyrics())
        LyricArray::mergeIn(lastLyrics, LyricArray::view(startingClef->lyrics));
}

void ChantLine::fillNotations(ChantContext& ctxt, FillState& state) {
    // prevNeume is the last notation before curr that is not text-only, starting with the clef;
    // positions are measured from it.
    ChantNotationElement* curr = startingClef.get();
    ChantNotationElement* prevNeume = nullptr;
    for (int i = notationsStartIndex; i < state.total; ++i) {
        ChantNotationElement* prev = curr;
        if (!isTextOnly(curr)) prevNeume = curr;
        curr = score->notations[static_cast<size_t>(i)];
        // A running-text width left over from an earlier fill would distort this one.
        for (auto& lyric : curr->lyrics)
            if (lyric) lyric->lineWidth.reset();

        const bool runningText = extraTextOnlyIndex.has_value();
        const double boundary = rightBoundaryFor(i, prev, state);
        const bool forced = isBreakForcedBefore(i, prevNeume, state);
        noteTextRun(i, prev, state);
        remeasureIfWrapped(ctxt, i);

        bool fits = false;
        if (forced) {
            // A forced break leaves fits false, so the line ends here; endLine still places this
            // notation when the line would otherwise be empty.
            state.unplacedIndex = i;
        } else {
            // Running-text gaps are collected apart and cleared at every step, so they never reach
            // condensableSpaces.
            state.runningTextSpaces.clear();
            CondensableSpaces& spaces = runningText ? state.runningTextSpaces : condensableSpaces;
            fits = positionNotationElement(ctxt, lastLyrics, prevNeume, curr, boundary, spaces);
        }

        if (isRunningTextCandidate(ctxt, i, fits, state)) {
            if (!runningText) {
                if (startRunningText(ctxt, i, state)) {
                    // Start again at the run, now set under the line.
                    const int runStart = *extraTextOnlyIndex;
                    curr = lineNotationOrClef(runStart - 1);
                    prevNeume = neumeBefore(runStart - 1);
                    // The loop's ++i brings i back to runStart, and curr and prevNeume are set as
                    // they stood just before it.
                    i = runStart - 1;
                    continue;
                }
            } else {
                addRunningText(ctxt, i, fits, state);
                fits = true;
            }
        }

        if (!fits) {
            endLine(ctxt, state);
            return;
        }
        // A line break ends the line; state.ended tells decideJustification that the line did not
        // run to the score's end.
        if (takeNotation(ctxt, i, state)) {
            state.ended = true;
            return;
        }
    }
}

// Returns how far the notation at index may reach. Example: staffRight 500, notationBoundary 480,
// last notation 8 wide; the one before the last gets max(480, 492) = 492, since after it only the
// last notation follows and no custos. With a last notation 30 wide it gets 480.
double ChantLine::rightBoundaryFor(int index, const ChantNotationElement* prev,
                                   const FillState& state) const {
    const ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    const int last = state.total - 1;
    // No custos will follow these: the custos is the notation itself, the
    // custos before it ends the line, or the score ends.
    if (index == last || isCustos(curr) ||
        (isCustos(prev) && (curr->isDivider() || isLineBreak(curr))))
        return staffRight;
    if (index == last - 1) {
        const double lastWidth = widthOf(*score->notations[static_cast<size_t>(last)]);
        return std::max(state.notationBoundary, staffRight - lastWidth);
    }
    return state.notationBoundary;
}

// Returns whether the notation at index must open the next line even if it would fit.
bool ChantLine::isBreakForcedBefore(int index, const ChantNotationElement* prevNeume,
                                    const FillState& state) const {
    const ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    const bool textOnly = isTextOnly(curr);
    // Running text takes only syllables without notes; notes with a
    // syllable go to the next line.
    if (extraTextOnlyIndex && !textOnly && !isLineBreak(curr) && !isCustos(curr) &&
        hasTextLyrics(*curr))
        return true;
    if (curr->isDivider() || isLineBreak(curr) || isCustos(curr)) return false;
    if (textOnly) {
        if (extraTextOnlyIndex) return false;
        const Lyric* first = curr->lyrics.empty() ? nullptr : curr->lyrics.front().get();
        // A lone sign keeps no plain text; a marked-up one keeps only its plain text.
        if (first && (isStandaloneMark(first->originalText) || isStandaloneMark(first->text)))
            return false;
    }
    // The last two notations are never pushed to the next line this way.
    if (index > state.total - 3) return false;
    if (!prevNeume || prevNeume->keepWithNext) return false;
    // The notation before already reaches the end: it fitted only by
    // counting on condensing.
    return rightOf(*prevNeume) >= state.notationBoundary;
}

// Tracks where the current run of text-only syllables began, and saves the lyrics from before it.
void ChantLine::noteTextRun(int index, const ChantNotationElement* prev, FillState& state) {
    const ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    if (!isTextOnly(curr)) {
        // A run that notes follow on the staff is over; running text keeps
        // what it remembered until the line ends.
        if (!extraTextOnlyIndex) {
            state.textRunStart.reset();
            lastLyricsBeforeTextOnly.reset();
        }
        return;
    }
    if (!isTextOnly(prev) || !state.textRunStart) {
        // Once running text has started, the lyrics before it are known and
        // the line's own have been set aside.
        if (!extraTextOnlyIndex) lastLyricsBeforeTextOnly = lastLyrics;
        state.textRunStart = index;
    } else if (!hasTextLyrics(*score->notations[static_cast<size_t>(*state.textRunStart)])) {
        state.textRunStart = index;
    }
}

void ChantLine::remeasureIfWrapped(ChantContext& ctxt, int index) {
    ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    bool wrapped = false;
    for (const auto& lyric : curr->lyrics)
        wrapped = wrapped || (lyric && lyric->needsLayout);
    // Only notations that have a lyric waiting for layout are measured again.
    if (!wrapped) return;
    // A syllable wrapped on the line before is measured whole again.
    curr->performLayout(ctxt);
    for (auto& lyric : curr->lyrics)
        if (lyric) lyric->needsLayout = false;
}

// Only text-only notations with exactly one lyric qualify. Once running text has begun every such
// syllable joins it; before that, only one that does not fit can start it.
bool ChantLine::isRunningTextCandidate(const ChantContext& ctxt, int index, bool fits,
                                       const FillState& state) const {
    const ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    if (!ctxt.useExtraTextOnly || !isTextOnly(curr)) return false;
    const LyricArray::List lyrics = LyricArray::view(curr->lyrics);
    if (!LyricArray::hasOnlyOneLyric(lyrics)) return false;
    if (extraTextOnlyIndex) return true;
    if (fits) return false;

    // A lone mark ("*") does not open running text unless text follows it.
    const int row = LyricArray::indexOfLyric(lyrics);
    const Lyric* lyric = lyrics[static_cast<size_t>(row)];
    // A one-character syllable that opens the run starts running text only if the next notation is
    // text-only and has text on the same row.
    if (lyric->text.size() <= 1 && state.textRunStart == index) {
        if (index + 1 >= state.total) return false;
        const ChantNotationElement* next = score->notations[static_cast<size_t>(index + 1)];
        return isTextOnly(next) && static_cast<size_t>(row) < next->lyrics.size() &&
               hasText(next->lyrics[static_cast<size_t>(row)].get());
    }
    return true;
}

// Returns false, leaving normal filling, when the run's first notation has no text lyrics. When
// the run opens the line and the context allows it, the whole run becomes running text. Otherwise
// running text starts at the current syllable, and the lyrics before it are those of the nearest
// earlier notation with text, or the clef's.
bool ChantLine::startRunningText(const ChantContext& ctxt, int index, FillState& state) {
    int runStart = state.textRunStart.value_or(index);
    if (!hasTextLyrics(*score->notations[static_cast<size_t>(runStart)])) return false;
    if (!(runStart == notationsStartIndex && ctxt.startExtraTextOnlyFromFirst)) {
        runStart = index;
        LyricArray::List before = LyricArray::view(startingClef->lyrics);
        for (int k = index - 1; k >= notationsStartIndex; --k) {
            const ChantNotationElement* notation = score->notations[static_cast<size_t>(k)];
            if (hasTextLyrics(*notation)) {
                before = LyricArray::view(notation->lyrics);
                break;
            }
        }
        lastLyricsBeforeTextOnly = before;
    }
    extraTextOnlyIndex = runStart;
    const ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    // Without a lyric row found, row 0 is used.
    extraTextOnlyLyricIndex = std::max(0, LyricArray::indexOfLyric(LyricArray::view(curr->lyrics)));
    lastLyrics.clear();
    state.textLineFirst = nullptr;
    // Drops the run's notations from the line; the caller places them again as running text.
    cutBackTo(runStart - notationsStartIndex, state);
    return true;
}

void ChantLine::addRunningText(ChantContext& ctxt, int index, bool fits, FillState& state) {
    ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    const LyricArray::List lyrics = LyricArray::view(curr->lyrics);
    const int row = LyricArray::indexOfLyric(lyrics);
    if (row < 0) return;
    Lyric* lyric = lyrics[static_cast<size_t>(row)];

    // A new text line begins when the syllable does not fit, opens the run, or no text line has
    // begun yet.
    if (!fits || index == *extraTextOnlyIndex || !state.textLineFirst) {
        // The text line being closed gets its hyphen before the new one starts.
        hyphenateRunningTextEnd(numNotationsOnLine);
        double firstLine = staffRight;
        if (ctxt.startExtraTextOnlyFromFirst) {
            const LyricArray::List& before =
                lastLyricsBeforeTextOnly ? *lastLyricsBeforeTextOnly : lastLyrics;
            const double right = finiteOr(LyricArray::getRight(before), 0);
            // Example: staffRight 600, lyrics before ending at 150, word spacing 8; the first text
            // line may reach 600 - 158 = 442, and later lines reach 600.
            firstLine -= right + ctxt.minLyricWordSpacing;
        }
        lyric->setMaxWidth(ctxt, staffRight, firstLine);
        // The syllable's own left edge starts the text line.
        curr->bounds.x = lyric->origin.x;
        state.textLineFirst = curr;
    }
    // The width of the whole text line is kept on its first syllable and grows with each syllable
    // added.
    if (Lyric* first = firstLyric(*state.textLineFirst)) first->lineWidth = lyric->getRight();
}

// Gives the running-text syllable just before position its hyphen, and widens the width on its
// text line's first syllable to match.
void ChantLine::hyphenateRunningTextEnd(int position) {
    const int last = position - 1;
    if (last < 0 || last >= numNotationsOnLine || !isRunningText(last)) return;
    const LyricArray::List lyrics = LyricArray::view(notationAt(last)->lyrics);
    const int row = LyricArray::indexOfLyric(lyrics);
    if (row < 0 || !lyrics[static_cast<size_t>(row)]->allowsConnector()) return;
    Lyric* lyric = lyrics[static_cast<size_t>(row)];
    // It fitted with room for its hyphen.
    useDefaultConnector(*lyric);
    // Walks back through the running text to the syllable that holds the text line's width.
    for (int k = last; k >= 0 && isRunningText(k); --k) {
        Lyric* first = firstLyric(*notationAt(k));
        if (first && first->lineWidth) {
            first->lineWidth = lyric->getRight();
            return;
        }
    }
}

// Adds the notation at index to the line; returns true only when a line break ends a bounded line.
bool ChantLine::takeNotation(ChantContext& ctxt, int index, FillState& state) {
    ChantNotationElement* curr = score->notations[static_cast<size_t>(index)];
    LyricArray::mergeIn(lastLyrics, LyricArray::view(curr->lyrics));

    // The translation open after the previous notation stays open unless it ends here; a
    // translation starting here and ending later replaces it.
    const ChantNotationElement* open =
        state.openTranslationAfter.empty() ? nullptr : state.openTranslationAfter.back();
    if (open == curr) open = nullptr;
    for (const auto& text : curr->translationText)
        if (text && text->endNeume && text->endNeume->notationIndex > curr->notationIndex)
            open = text->endNeume;
    state.openTranslationAfter.push_back(open);

    curr->line = this;
    ++numNotationsOnLine;

    if (const auto* lineBreak = dynamic_cast<const ChantLineBreak*>(curr)) {
        // On an unbounded line a line break does not end filling.
        if (state.width <= 0) return false;
        // The line is spread when the break asks for it, during running text, or when the line
        // already overflows.
        justify =
            lineBreak->justify || extraTextOnlyIndex.has_value() || getWhitespaceOnRight(&ctxt) < 0;
        if (justify) {
            LyricArray::List gathered;
            findNeumesToJustify(gathered);
        }
        return true;
    }
    // A neume after a custos clears it, so custos is set only while a custos is the line's last
    // note-bearing notation.
    if (isCustos(curr))
        custos = static_cast<Custos*>(curr);
    else if (curr->isNeume())
        custos = nullptr;
    return false;
}

ChantNotationElement* ChantLine::lineNotationOrClef(int index) const {
    if (index < notationsStartIndex) return startingClef.get();
    return score->notations[static_cast<size_t>(index)];
}

ChantNotationElement* ChantLine::neumeBefore(int index) const {
    for (int k = index - 1; k >= notationsStartIndex; --k) {
        ChantNotationElement* notation = score->notations[static_cast<size_t>(k)];
        if (!isTextOnly(notation)) return notation;
    }
    return startingClef.get();
}

// Clamps count to the line's current size and trims the per-notation translation entries with it.
// walkBackFromLineEnd passes false to keep the gaps.
void ChantLine::cutBackTo(int count, FillState& state, bool dropGaps) {
    count = std::clamp(count, 0, numNotationsOnLine);
    numNotationsOnLine = count;
    if (state.openTranslationAfter.size() > static_cast<size_t>(count))
        state.openTranslationAfter.resize(static_cast<size_t>(count));
    if (dropGaps) dropGapsPastEnd();
}

// Pops only from the back, so it relies on gaps being stored in notation order.
void ChantLine::dropGapsPastEnd() {
    // Gaps of notations that went to the next line no longer condense this one.
    while (!condensableSpaces.empty() && condensableSpaces.back().notation->notationIndex >=
                                             notationsStartIndex + numNotationsOnLine)
        condensableSpaces.pop();
}

} // namespace neumora
