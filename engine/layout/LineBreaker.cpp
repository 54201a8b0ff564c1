#include "layout/LineBreaker.h"

#include "drawing/ChantContext.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "layout/FillingHelpers.h"
#include "layout/LineFillState.h"
#include "layout/NotationPlacer.h"
#include "model/ChantLineBreak.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/Lyric.h"
#include "model/Neume.h"

#include <algorithm>
#include <optional>

namespace neumora {

using namespace filling;

namespace {

// A quilisma or a diamond leans on the note before it.
bool startsWithDependentNote(const ChantNotationElement* notation) {
    if (!notation || !notation->isNeume()) return false;
    const auto& notes = static_cast<const Neume*>(notation)->notes;
    if (notes.empty() || !notes.front()) return false;
    const NoteShape shape = notes.front()->shape;
    return shape == NoteShape::Quilisma || shape == NoteShape::Inclinatum;
}

int countNotes(const ChantNotationElement* notation) {
    if (!notation->isNeume()) return 0;
    return static_cast<int>(static_cast<const Neume*>(notation)->notes.size());
}

} // namespace

LineBreaker::LineBreaker(ChantContext& ctxt, ChantLine& line, LineFillState& state,
                         NotationPlacer& placer)
    : ctxt_(ctxt), line_(line), state_(state), placer_(placer) {}

void LineBreaker::endLine() {
    state_.ended = true;
    takeAlongWhatMayNotBegin();
    walkBackFromLineEnd();

    if (line_.extraTextOnlyIndex &&
        *line_.extraTextOnlyIndex >= line_.notationsStartIndex + line_.numNotationsOnLine) {
        line_.extraTextOnlyIndex.reset();
        line_.extraTextOnlyLyricIndex = 0;
        line_.lastLyricsBeforeTextOnly.reset();
    }
    keepAtLeastOneNotation();

    LyricArray::List gathered;
    line_.findNeumesToJustify(gathered);
    line_.lastLyrics = gathered;

    restoreLooseBreak();
    line_.dropGapsPastEnd();
    findEndingCustos();
    swapEndingCustosAndDivider();
}

void LineBreaker::takeAlongWhatMayNotBegin() {
    const auto& notations = line_.score->notations;
    const int start = line_.notationsStartIndex;
    // Text without notes goes along with the notes before it, unless those
    // notes begin the line: a run of text longer than a line breaks inside.
    int lastWithNotes = -1;
    for (int k = start + line_.numNotationsOnLine - 1; k >= start; --k) {
        if (!isTextOnly(notations[static_cast<size_t>(k)])) {
            lastWithNotes = k;
            break;
        }
    }
    std::optional<bool> textRunEndsAtBar;
    while (line_.numNotationsOnLine > 1) {
        const int next = start + line_.numNotationsOnLine;
        const ChantNotationElement* first = notations[static_cast<size_t>(next)];
        bool mayNotBegin = first->isDivider() || isCustos(first);
        if (isTextOnly(first)) {
            // Every syllable of one run has the same rest of the run after it.
            // Text-only syllables up to the next divider (or the end): a
            // syllable there cannot open a line on its own.
            if (!textRunEndsAtBar)
                textRunEndsAtBar =
                    line_.score->lookAhead(static_cast<size_t>(next + 1)).onlyTextUntilDivider;
            mayNotBegin = *textRunEndsAtBar && lastWithNotes > start && lastWithNotes < next;
        } else {
            textRunEndsAtBar.reset();
        }
        if (!mayNotBegin) break;
        state_.cutBack(line_, line_.numNotationsOnLine - 1);
        if (state_.textRunStart && next - 1 <= *state_.textRunStart) {
            state_.textRunStart.reset();
            line_.lastLyricsBeforeTextOnly.reset();
        }
    }
}

void LineBreaker::keepAtLeastOneNotation() {
    // A notation too wide for any line still gets one of its own.
    if (line_.numNotationsOnLine != 0 || !line_.score->hasNotation(line_.notationsStartIndex))
        return;
    ChantNotationElement* only =
        line_.score->notations[static_cast<size_t>(line_.notationsStartIndex)];
    if (state_.unplacedIndex == line_.notationsStartIndex)
        placer_.place(line_.lastLyrics, line_.startingClef.get(), only, line_.staffRight,
                      line_.condensableSpaces);
    only->line = &line_;
    line_.numNotationsOnLine = 1;
}

void LineBreaker::findEndingCustos() {
    // The custos met while filling may have gone to the next line.
    line_.custos = nullptr;
    for (int k = 0; k < line_.numNotationsOnLine; ++k) {
        ChantNotationElement* notation = line_.notationAt(k);
        if (isCustos(notation))
            line_.custos = static_cast<Custos*>(notation);
        else if (notation->isNeume())
            line_.custos = nullptr;
    }

    // The gap before the custos is a word gap when the next line starts a
    // word (its clefs left aside).
    const int nextNonClef =
        line_.score
            ->lookAhead(static_cast<size_t>(line_.notationsStartIndex + line_.numNotationsOnLine))
            .firstNonClef;
    if (nextNonClef < 0 || !line_.score->hasNotation(nextNonClef)) return;
    const ChantNotationElement* next = line_.score->notations[static_cast<size_t>(nextNonClef)];
    const LyricArray::List lyrics = LyricArray::view(next->lyrics);
    const int row = LyricArray::indexOfLyric(lyrics);
    if (row >= 0 && startsWord(lyrics[static_cast<size_t>(row)]))
        line_.toJustify.push_back(line_.custos);
}

void LineBreaker::walkBackFromLineEnd() {
    const auto& notations = line_.score->notations;
    const bool lastLineRule = ctxt_.minSyllablesLastLine > 0 && ctxt_.minNotesLastLine > 0;
    int restSyllables = 0;
    int restNotes = 0;
    if (lastLineRule) {
        // The rule asks only whether both counts stay under their minimums,
        // and walking back only adds to them: counting stops once one is met.
        for (int k = line_.notationsStartIndex + line_.numNotationsOnLine;
             line_.score->hasNotation(k) && restSyllables < ctxt_.minSyllablesLastLine &&
             restNotes < ctxt_.minNotesLastLine;
             ++k) {
            const ChantNotationElement* notation = notations[static_cast<size_t>(k)];
            if (hasTextLyrics(*notation)) ++restSyllables;
            restNotes += countNotes(notation);
        }
    }

    while (line_.numNotationsOnLine > 1) {
        const int lastIndex = line_.notationsStartIndex + line_.numNotationsOnLine - 1;
        const ChantNotationElement* last = notations[static_cast<size_t>(lastIndex)];
        const ChantNotationElement* next = line_.score->hasNotation(lastIndex + 1)
                                               ? notations[static_cast<size_t>(lastIndex + 1)]
                                               : nullptr;
        const size_t position = static_cast<size_t>(line_.numNotationsOnLine - 1);
        const bool translationOpen = position < state_.openTranslationAfter.size() &&
                                     state_.openTranslationAfter[position] != nullptr;

        bool leaves = last->firstWithNoWidth != nullptr || translationOpen ||
                      startsWithDependentNote(next) ||
                      (lastLineRule && restSyllables < ctxt_.minSyllablesLastLine &&
                       restNotes < ctxt_.minNotesLastLine);
        if (!leaves && last->keepWithNext) {
            leaves = true;
            // Breaking here is allowed after all, should the line turn out
            // too loose without it.
            if (last->allowLineBreakBeforeNext && !state_.maxNumNotationsOnLine)
                state_.maxNumNotationsOnLine = line_.numNotationsOnLine;
        }
        if (!leaves) break;
        if (hasTextLyrics(*last)) ++restSyllables;
        restNotes += countNotes(last);
        state_.cutBack(line_, line_.numNotationsOnLine - 1, false);
    }
}

void LineBreaker::restoreLooseBreak() {
    if (!state_.maxNumNotationsOnLine || *state_.maxNumNotationsOnLine <= line_.numNotationsOnLine)
        return;
    if (!line_.score->hasNotation(line_.notationsStartIndex + *state_.maxNumNotationsOnLine - 1))
        return;
    const double places = static_cast<double>(std::max<size_t>(1, line_.toJustify.size()));
    if (line_.getWhitespaceOnRight(&ctxt_) / places <=
        ctxt_.staffInterval * ctxt_.maxExtraSpaceInStaffIntervals)
        return;
    line_.numNotationsOnLine = *state_.maxNumNotationsOnLine;
    // The notations that came back take their share of the spreading, and
    // their lyrics are the last ones again.
    LyricArray::List gathered;
    line_.findNeumesToJustify(gathered);
    line_.lastLyrics = gathered;
}

void LineBreaker::swapEndingCustosAndDivider() {
    if (line_.numNotationsOnLine < 2) return;
    ChantNotationElement* divider = line_.notationAt(line_.numNotationsOnLine - 1);
    ChantNotationElement* before = line_.notationAt(line_.numNotationsOnLine - 2);
    if (!divider->isDivider() || !isCustos(before)) return;

    for (int k = 0; k < 2 && !line_.condensableSpaces.empty(); ++k)
        line_.condensableSpaces.pop();
    ChantNotationElement* prev = line_.numNotationsOnLine >= 3
                                     ? line_.notationAt(line_.numNotationsOnLine - 3)
                                     : line_.startingClef.get();
    LyricArray::List prevLyrics = LyricArray::view(line_.startingClef->lyrics);
    for (int k = line_.numNotationsOnLine - 3; k >= 0; --k) {
        if (hasTextLyrics(*line_.notationAt(k))) {
            prevLyrics = LyricArray::view(line_.notationAt(k)->lyrics);
            break;
        }
    }
    placer_.place(prevLyrics, prev, divider, line_.staffRight, line_.condensableSpaces);
    line_.custos = static_cast<Custos*>(before);
    line_.custos->bounds.x = line_.staffRight - widthOf(*line_.custos) - line_.custos->leadingSpace;
}

void LineBreaker::decideJustification() {
    // A line that ran to the end of the score has not looked for its places yet.
    if (!state_.ended && line_.toJustify.empty()) {
        LyricArray::List gathered;
        line_.findNeumesToJustify(gathered);
    }

    const ChantNotationElement* lastCounting = nullptr;
    for (int k = line_.numNotationsOnLine - 1; k >= 0; --k) {
        const ChantNotationElement* notation = line_.notationAt(k);
        if (isLineBreak(notation) || isCustos(notation) || isTextOnly(notation)) continue;
        lastCounting = notation;
        break;
    }
    const bool lastLine = line_.isLastLine();
    if (!((line_.extraTextOnlyIndex && line_.justify) || (lastLine && state_.width > 0))) return;
    const double places = static_cast<double>(std::max<size_t>(1, line_.toJustify.size()));
    const double perPlace = line_.getWhitespaceOnRight(&ctxt_) / places;
    line_.justify = (!lastLine || (lastCounting && lastCounting->isDivider())) &&
                    perPlace <= ctxt_.staffInterval * ctxt_.maxExtraSpaceInStaffIntervals;
}

void LineBreaker::addAutomaticCustos() {
    if (line_.custos) return;
    // A line break written "z-" ends its line without a custos.
    const auto* lineBreak =
        line_.numNotationsOnLine > 0
            ? dynamic_cast<const ChantLineBreak*>(line_.notationAt(line_.numNotationsOnLine - 1))
            : nullptr;
    if (lineBreak && !lineBreak->drawsCustos) return;
    // The next neume, from the score's table: a search here would run from
    // every line's end across what follows.
    const ChantScore::LookAhead& ahead = line_.score->lookAhead(
        static_cast<size_t>(line_.notationsStartIndex + line_.numNotationsOnLine));
    const int neumeIndex = ahead.neumeIndex;
    if (neumeIndex < 0) return;

    line_.automaticCustos = std::make_unique<Custos>(true);
    line_.automaticCustos->line = &line_;
    // The custos shows the note where the next line has it: under the clef
    // that line starts with, when one comes first.
    line_.automaticCustos->staffPosition = Custos::staffPositionFor(
        line_.score->notationAt(neumeIndex), line_.score->clefAt(neumeIndex), 0);
    line_.automaticCustos->performLayout(ctxt_);
    line_.custos = line_.automaticCustos.get();

    if (line_.justify) {
        line_.custos->bounds.x =
            line_.staffRight - widthOf(*line_.custos) - line_.custos->leadingSpace;
    } else {
        const ChantNotationElement* prev =
            line_.neumeBefore(line_.notationsStartIndex + line_.numNotationsOnLine);
        line_.custos->bounds.x = rightOf(*prev) + prev->calculatedTrailingSpace;
    }
}

void LineBreaker::addEndOfLineHyphens() {
    double edge = line_.staffRight;
    const double freeSpace = line_.getWhitespaceOnRight();
    if (freeSpace < 0) edge -= freeSpace;
    const double minWidth =
        countTextLyrics(line_.lastLyrics) > 1 ? ctxt_.intraNeumeSpacing : ctxt_.minLyricWordSpacing;
    for (Lyric* lyric : line_.lastLyrics) {
        if (!lyric || !lyric->allowsConnector()) continue;
        useDefaultConnector(*lyric);
        if (ctxt_.minLyricWordSpacing < ctxt_.hyphenWidth && lyric->getRight() > edge) {
            const double excess = lyric->getRight() - edge;
            lyric->setConnectorWidth(std::max(ctxt_.hyphenWidth - excess, minWidth));
        }
    }
}

} // namespace neumora
