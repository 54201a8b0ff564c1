#include "layout/ChantLine.h"

#include "drawing/ChantContext.h"
#include "layout/ChantLineFillState.h"
#include "layout/ChantScore.h"
#include "layout/FillingHelpers.h"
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

void ChantLine::endLine(ChantContext& ctxt, FillState& state) {
    state.ended = true;
    const auto& notations = score->notations;

    // What may not begin a line takes the notation before it along. Text
    // without notes goes along with the notes before it, unless those notes
    // begin the line: a run of text longer than a line breaks inside.
    int lastWithNotes = -1;
    for (int k = notationsStartIndex + numNotationsOnLine - 1; k >= notationsStartIndex; --k) {
        if (!isTextOnly(notations[static_cast<size_t>(k)])) {
            lastWithNotes = k;
            break;
        }
    }
    std::optional<bool> textRunEndsAtBar;
    while (numNotationsOnLine > 1) {
        const int next = notationsStartIndex + numNotationsOnLine;
        const ChantNotationElement* first = notations[static_cast<size_t>(next)];
        bool mayNotBegin = first->isDivider() || isCustos(first);
        if (isTextOnly(first)) {
            // Every syllable of one run has the same rest of the run after it.
            // Text-only syllables up to the next divider (or the end): a
            // syllable there cannot open a line on its own.
            if (!textRunEndsAtBar)
                textRunEndsAtBar =
                    score->lookAhead(static_cast<size_t>(next + 1)).onlyTextUntilDivider;
            mayNotBegin =
                *textRunEndsAtBar && lastWithNotes > notationsStartIndex && lastWithNotes < next;
        } else {
            textRunEndsAtBar.reset();
        }
        if (!mayNotBegin) break;
        cutBackTo(numNotationsOnLine - 1, state);
        if (state.textRunStart && next - 1 <= *state.textRunStart) {
            state.textRunStart.reset();
            lastLyricsBeforeTextOnly.reset();
        }
    }

    walkBackFromLineEnd(ctxt, state);

    if (extraTextOnlyIndex && *extraTextOnlyIndex >= notationsStartIndex + numNotationsOnLine) {
        extraTextOnlyIndex.reset();
        extraTextOnlyLyricIndex = 0;
        lastLyricsBeforeTextOnly.reset();
    }

    // A notation too wide for any line still gets one of its own.
    if (numNotationsOnLine == 0 && notationsStartIndex < state.total) {
        ChantNotationElement* only = notations[static_cast<size_t>(notationsStartIndex)];
        if (state.unplacedIndex == notationsStartIndex)
            positionNotationElement(ctxt, lastLyrics, startingClef.get(), only, staffRight,
                                    condensableSpaces);
        only->line = this;
        numNotationsOnLine = 1;
    }

    LyricArray::List gathered;
    findNeumesToJustify(gathered);
    lastLyrics = gathered;

    restoreLooseBreak(ctxt);
    dropGapsPastEnd();

    // The custos met while filling may have gone to the next line.
    custos = nullptr;
    for (int k = 0; k < numNotationsOnLine; ++k) {
        ChantNotationElement* notation = notationAt(k);
        if (isCustos(notation))
            custos = static_cast<Custos*>(notation);
        else if (notation->isNeume())
            custos = nullptr;
    }

    // The gap before the custos is a word gap when the next line starts a
    // word (its clefs left aside).
    const int nextNonClef =
        score->lookAhead(static_cast<size_t>(notationsStartIndex + numNotationsOnLine))
            .firstNonClef;
    if (nextNonClef >= 0 && nextNonClef < state.total) {
        const ChantNotationElement* next = notations[static_cast<size_t>(nextNonClef)];
        const LyricArray::List lyrics = LyricArray::view(next->lyrics);
        const int row = LyricArray::indexOfLyric(lyrics);
        if (row >= 0 && startsWord(lyrics[static_cast<size_t>(row)])) toJustify.push_back(custos);
    }

    swapEndingCustosAndDivider(ctxt);
}

void ChantLine::walkBackFromLineEnd(const ChantContext& ctxt, FillState& state) {
    const auto& notations = score->notations;
    const bool lastLineRule = ctxt.minSyllablesLastLine > 0 && ctxt.minNotesLastLine > 0;
    int restSyllables = 0;
    int restNotes = 0;
    if (lastLineRule) {
        // The rule asks only whether both counts stay under their minimums,
        // and walking back only adds to them: counting stops once one is met.
        for (int k = notationsStartIndex + numNotationsOnLine;
             k < state.total && restSyllables < ctxt.minSyllablesLastLine &&
             restNotes < ctxt.minNotesLastLine;
             ++k) {
            const ChantNotationElement* notation = notations[static_cast<size_t>(k)];
            if (hasTextLyrics(*notation)) ++restSyllables;
            restNotes += countNotes(notation);
        }
    }

    while (numNotationsOnLine > 1) {
        const int lastIndex = notationsStartIndex + numNotationsOnLine - 1;
        const ChantNotationElement* last = notations[static_cast<size_t>(lastIndex)];
        const ChantNotationElement* next =
            lastIndex + 1 < state.total ? notations[static_cast<size_t>(lastIndex + 1)] : nullptr;
        const size_t position = static_cast<size_t>(numNotationsOnLine - 1);
        const bool translationOpen = position < state.openTranslationAfter.size() &&
                                     state.openTranslationAfter[position] != nullptr;

        bool leaves = last->firstWithNoWidth != nullptr || translationOpen ||
                      startsWithDependentNote(next) ||
                      (lastLineRule && restSyllables < ctxt.minSyllablesLastLine &&
                       restNotes < ctxt.minNotesLastLine);
        if (!leaves && last->keepWithNext) {
            leaves = true;
            // Breaking here is allowed after all, should the line turn out
            // too loose without it.
            if (last->allowLineBreakBeforeNext && !maxNumNotationsOnLine)
                maxNumNotationsOnLine = numNotationsOnLine;
        }
        if (!leaves) break;
        if (hasTextLyrics(*last)) ++restSyllables;
        restNotes += countNotes(last);
        cutBackTo(numNotationsOnLine - 1, state, false);
    }
}

void ChantLine::restoreLooseBreak(const ChantContext& ctxt) {
    if (!maxNumNotationsOnLine || *maxNumNotationsOnLine <= numNotationsOnLine) return;
    const int available = static_cast<int>(score->notations.size()) - notationsStartIndex;
    if (*maxNumNotationsOnLine > available) return;
    const double places = static_cast<double>(std::max<size_t>(1, toJustify.size()));
    if (getWhitespaceOnRight(&ctxt) / places <=
        ctxt.staffInterval * ctxt.maxExtraSpaceInStaffIntervals)
        return;
    numNotationsOnLine = *maxNumNotationsOnLine;
    // The notations that came back take their share of the spreading, and
    // their lyrics are the last ones again.
    LyricArray::List gathered;
    findNeumesToJustify(gathered);
    lastLyrics = gathered;
}

void ChantLine::swapEndingCustosAndDivider(ChantContext& ctxt) {
    if (numNotationsOnLine < 2) return;
    ChantNotationElement* divider = notationAt(numNotationsOnLine - 1);
    ChantNotationElement* before = notationAt(numNotationsOnLine - 2);
    if (!divider->isDivider() || !isCustos(before)) return;

    for (int k = 0; k < 2 && !condensableSpaces.empty(); ++k)
        condensableSpaces.pop();
    ChantNotationElement* prev =
        numNotationsOnLine >= 3 ? notationAt(numNotationsOnLine - 3) : startingClef.get();
    LyricArray::List prevLyrics = LyricArray::view(startingClef->lyrics);
    for (int k = numNotationsOnLine - 3; k >= 0; --k) {
        if (hasTextLyrics(*notationAt(k))) {
            prevLyrics = LyricArray::view(notationAt(k)->lyrics);
            break;
        }
    }
    positionNotationElement(ctxt, prevLyrics, prev, divider, staffRight, condensableSpaces);
    custos = static_cast<Custos*>(before);
    custos->bounds.x = staffRight - widthOf(*custos) - custos->leadingSpace;
}

void ChantLine::decideJustification(ChantContext& ctxt, const FillState& state) {
    // A line that ran to the end of the score has not looked for its places yet.
    if (!state.ended && toJustify.empty()) {
        LyricArray::List gathered;
        findNeumesToJustify(gathered);
    }

    const ChantNotationElement* lastCounting = nullptr;
    for (int k = numNotationsOnLine - 1; k >= 0; --k) {
        const ChantNotationElement* notation = notationAt(k);
        if (isLineBreak(notation) || isCustos(notation) || isTextOnly(notation)) continue;
        lastCounting = notation;
        break;
    }
    const bool lastLine = isLastLine();
    if (!((extraTextOnlyIndex && justify) || (lastLine && state.width > 0))) return;
    const double places = static_cast<double>(std::max<size_t>(1, toJustify.size()));
    const double perPlace = getWhitespaceOnRight(&ctxt) / places;
    justify = (!lastLine || (lastCounting && lastCounting->isDivider())) &&
              perPlace <= ctxt.staffInterval * ctxt.maxExtraSpaceInStaffIntervals;
}

void ChantLine::addAutomaticCustos(ChantContext& ctxt) {
    if (custos) return;
    // The next neume and the clef before it, from the score's table: a
    // search here would run from every line's end across what follows.
    const ChantScore::LookAhead& ahead =
        score->lookAhead(static_cast<size_t>(notationsStartIndex + numNotationsOnLine));
    const int neumeIndex = ahead.neumeIndex;
    if (neumeIndex < 0) return;

    automaticCustos = std::make_unique<Custos>(true);
    automaticCustos->line = this;
    // The custos shows the note where the next line has it: under the clef
    // that line starts with, when one comes first.
    automaticCustos->staffPosition =
        Custos::staffPositionFor(score->notationAt(neumeIndex), score->clefAt(neumeIndex), 0);
    automaticCustos->performLayout(ctxt);
    custos = automaticCustos.get();

    if (justify) {
        custos->bounds.x = staffRight - widthOf(*custos) - custos->leadingSpace;
    } else {
        const ChantNotationElement* prev = neumeBefore(notationsStartIndex + numNotationsOnLine);
        custos->bounds.x = rightOf(*prev) + prev->calculatedTrailingSpace;
    }
}

void ChantLine::addEndOfLineHyphens(const ChantContext& ctxt) {
    double edge = staffRight;
    const double freeSpace = getWhitespaceOnRight();
    if (freeSpace < 0) edge -= freeSpace;
    const double minWidth =
        countTextLyrics(lastLyrics) > 1 ? ctxt.intraNeumeSpacing : ctxt.minLyricWordSpacing;
    for (Lyric* lyric : lastLyrics) {
        if (!lyric || !lyric->allowsConnector()) continue;
        useDefaultConnector(*lyric);
        if (ctxt.minLyricWordSpacing < ctxt.hyphenWidth && lyric->getRight() > edge) {
            const double excess = lyric->getRight() - edge;
            lyric->setConnectorWidth(std::max(ctxt.hyphenWidth - excess, minWidth));
        }
    }
}

bool ChantLine::custosStandsAfter(const ChantNotationElement* last) const {
    if (!custos) return false;
    if (custos == automaticCustos.get() || !last) return true;
    return custos != last && custos->bounds.x > last->bounds.x;
}

} // namespace neumora
