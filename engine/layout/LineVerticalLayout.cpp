/*
 * Sets the vertical layout of a finished line. It gathers the box of the notes, staff, clef,
 * custos and braces, puts the lyric, translation and running-text rows below that box and the
 * above-staff text rows over it, and sizes the line from the result. run calls the steps in a
 * fixed order. Each step uses what the step before left in the line's fields: the baselines start
 * as the maxima found while measuring and are then offset past the notes. The row positions and
 * row counts then feed the running text, the initial and the final reservation of room.
 */
#include "layout/LineVerticalLayout.h"

#include "drawing/BraceVisualizer.h"
#include "drawing/ChantContext.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "layout/FillingHelpers.h"
#include "model/AboveLinesText.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/DropCap.h"
#include "model/Lyric.h"
#include "model/TranslationText.h"

#include <algorithm>

namespace neumora {

namespace {

// Grows the box by another; an empty box takes no part.
void uniteInto(Rect& box, const Rect& other) {
    // An empty rect would otherwise pull the united box out to its position.
    if (other.isEmpty()) return;
    if (box.isEmpty())
        box = other;
    else
        box.unite(other);
}

} // namespace

LineVerticalLayout::LineVerticalLayout(ChantContext& ctxt, ChantLine& line)
    : ctxt_(ctxt), line_(line) {}

void LineVerticalLayout::run() {
    const int count = line_.numNotationsBeforeRunningText();
    measureNotations(count);
    const double rowsTop = placeBaselines();
    placeRows(count);
    layOutRunningText(count);
    placeClefLyrics();
    placeInitial();
    reserveRows(rowsTop);
    const Rect& box = line_.notationBounds;
    // The line's bounds start at x 0, so they take in the left margin as well as the staff. The
    // origin puts the top of the box at the line's top.
    line_.bounds = Rect(0, box.y, box.right(), box.height);
    line_.origin = Point{line_.staffLeft, -box.y};
}

void LineVerticalLayout::measureNotations(int count) {
    ChantLine& l = line_;
    const double si = ctxt_.staffInterval;
    // The staff line weight counts here as a number of staff intervals.
    l.notationBounds = Rect(
        l.staffLeft, -(ctxt_.staffLineWeight / 2 + 3 + ctxt_.minSpaceAboveStaff) * si,
        l.staffRight - l.staffLeft, (ctxt_.staffLineWeight + 6 + ctxt_.minSpaceAboveStaff) * si);
    if (l.startingClef) uniteInto(l.notationBounds, l.startingClef->bounds);

    // Both line heights are 1.1 times the font size of their style.
    l.lyricLineHeight = ctxt_.textStyle(TextType::lyric).size * 1.1;
    l.translationLineHeight = ctxt_.textStyle(TextType::translation).size * 1.1;
    // Every baseline, height and count starts again from zero. They are gathered below as maxima
    // over the notations.
    l.lyricLineBaseline = l.translationLineBaseline = l.altLineBaseline = l.altLineHeight = 0;
    l.numLyricLines = l.numTranslationLines = l.numAltLines = 0;
    l.extraTextOnlyHeight = 0;

    for (int i = 0; i < count; ++i) {
        const ChantNotationElement& notation = *l.notationAt(i);
        uniteInto(l.notationBounds, notation.bounds);
        if (!notation.lyrics.empty() && filling::hasText(notation.lyrics.front().get())) {
            // Only the first verse's origin sets the baseline; the other verses are stacked under
            // it by row.
            l.lyricLineBaseline = std::max(l.lyricLineBaseline, notation.lyrics.front()->origin.y);
            l.numLyricLines = std::max(l.numLyricLines, static_cast<int>(notation.lyrics.size()));
        }
        if (!notation.texts().alText.empty()) {
            const AboveLinesText& text = *notation.texts().alText.front();
            l.altLineHeight = std::max(l.altLineHeight, text.bounds.height);
            l.altLineBaseline = std::max(l.altLineBaseline, text.origin.y);
            l.numAltLines =
                std::max(l.numAltLines, static_cast<int>(notation.texts().alText.size()));
        }
        if (!notation.texts().translationText.empty() &&
            !notation.texts().translationText.front()->text.empty()) {
            l.translationLineBaseline = std::max(
                l.translationLineBaseline, notation.texts().translationText.front()->origin.y);
            l.numTranslationLines = std::max(
                l.numTranslationLines, static_cast<int>(notation.texts().translationText.size()));
        }
    }
    if (l.custos) uniteInto(l.notationBounds, l.custos->bounds);
    // The custos and the braces widen the box after the loop, so they are counted even when the
    // notations end early because of running text.
    for (const auto& brace : l.braces)
        uniteInto(l.notationBounds, brace->bounds);
}

double LineVerticalLayout::placeBaselines() {
    ChantLine& l = line_;
    const double si = ctxt_.staffInterval;
    // Lyrics, translations and texts above the staff keep clear of the notes.
    const double offset = l.notationBounds.bottom() + ctxt_.minSpaceBelowStaff * si;
    // The lyric and translation baselines become offsets below the bottom of the notes plus the
    // space required under the staff.
    l.lyricLineBaseline += offset;
    l.translationLineBaseline += offset;
    // The above-staff baseline is set above the top of the notes by the tallest such text plus
    // half a staff interval.
    l.altLineBaseline += l.notationBounds.y - l.altLineHeight - si * 0.5;
    alRowHeight_ = ctxt_.textStyle(TextType::al).size * 1.1;
    return offset;
}

void LineVerticalLayout::placeRows(int count) {
    const ChantLine& l = line_;
    for (int i = 0; i < count; ++i) {
        ChantNotationElement& notation = *l.notationAt(i);
        for (size_t row = 0; row < notation.lyrics.size(); ++row)
            if (auto& lyric = notation.lyrics[row]; lyric && !lyric->isHidden())
                lyric->bounds.y =
                    l.lyricLineBaseline + static_cast<double>(row) * l.lyricLineHeight;
        for (size_t row = 0; row < notation.texts().translationText.size(); ++row)
            notation.texts().translationText[row]->bounds.y =
                l.translationLineBaseline + l.numLyricLines * l.lyricLineHeight +
                static_cast<double>(row) * l.translationLineHeight;
        for (size_t row = 0; row < notation.texts().alText.size(); ++row)
            notation.texts().alText[row]->bounds.y =
                l.altLineBaseline - static_cast<double>(row) * alRowHeight_;
    }
}

void LineVerticalLayout::layOutRunningText(int count) {
    ChantLine& l = line_;
    if (!l.extraTextOnlyIndex) {
        reserveWrappedLastSyllable();
        return;
    }
    // Running text takes the rows after the lyric rows and translations.
    const double firstRowY = l.lyricLineBaseline +
                             std::max(l.numLyricLines - 1, 0) * l.lyricLineHeight +
                             l.numTranslationLines * l.translationLineHeight;
    int rows = 0;
    double shift = 0;
    for (int i = count; i < l.numNotationsOnLine; ++i) {
        if (!l.isRunningText(i)) continue;
        ChantNotationElement* notation = l.notationAt(i);
        const Lyric* first = filling::firstLyric(*notation);
        if (!first) continue;
        // A syllable that starts a text line opens a row; the text line ends
        // flush with the staff.
        if (first->lineWidth || rows == 0) {
            ++rows;
            // A shift set by a syllable that opens a row also applies to the syllables after it on
            // that row.
            shift = first->lineWidth ? l.staffRight - *first->lineWidth : 0;
        }
        notation->bounds.x += shift;
        const double y = firstRowY + rows * l.lyricLineHeight;
        for (auto& lyric : notation->lyrics)
            if (lyric) lyric->bounds.y = y;
        // A syllable that spans n text lines pushes the next row down by n - 1.
        rows += std::max(first->numLines - 1, 0);
    }
    l.extraTextOnlyHeight = rows * l.lyricLineHeight;
}

void LineVerticalLayout::reserveWrappedLastSyllable() {
    ChantLine& l = line_;
    int last = l.numNotationsOnLine - 1;
    // A trailing line break is skipped, so that the syllable before it is the one checked.
    if (last >= 0 && l.notationAt(last)->isLineBreak()) --last;
    if (last < 0 || !l.notationAt(last)->isTextOnly()) return;
    const ChantNotationElement& notation = *l.notationAt(last);
    const Lyric* lyric = notation.lyrics.size() == 1 ? notation.lyrics.front().get() : nullptr;
    if (lyric && lyric->bounds.height > l.lyricLineHeight)
        l.extraTextOnlyHeight = std::max(lyric->numLines - 1, 1) * l.lyricLineHeight;
}

void LineVerticalLayout::placeClefLyrics() {
    // Lyrics handed to the clef from a double bar at the end of the line before.
    const ChantLine& l = line_;
    if (!l.startingClef) return;
    for (size_t row = 0; row < l.startingClef->lyrics.size(); ++row)
        if (auto& lyric = l.startingClef->lyrics[row])
            lyric->bounds.y = l.lyricLineBaseline + static_cast<double>(row) * l.lyricLineHeight;
}

void LineVerticalLayout::placeInitial() {
    // The initial, centred in the margin, stands on the first lyric baseline.
    ChantLine& l = line_;
    if (!l.isFirstLine() || !l.score || !l.score->dropCap) return;
    DropCap& dropCap = *l.score->dropCap;
    dropCap.bounds.x = l.staffLeft / 2;
    // The room reserved runs from the top of the initial, found from its origin above the
    // baseline. Its own y is then set to the baseline itself.
    uniteInto(l.notationBounds, Rect(dropCap.bounds.x, l.lyricLineBaseline - dropCap.origin.y,
                                     dropCap.bounds.width, dropCap.bounds.height));
    dropCap.bounds.y = l.lyricLineBaseline;
}

void LineVerticalLayout::reserveRows(double rowsTop) {
    ChantLine& l = line_;
    Rect& box = l.notationBounds;
    const double si = ctxt_.staffInterval;
    // Running text takes its rows even on a line whose notations carry no
    // syllables.
    if (l.numLyricLines > 0 || l.extraTextOnlyHeight > 0)
        uniteInto(box, Rect(box.x, rowsTop, box.width,
                            l.numLyricLines * l.lyricLineHeight + l.extraTextOnlyHeight +
                                l.numTranslationLines * l.translationLineHeight));
    if (l.numAltLines > 0) {
        const double height = alRowHeight_ * l.numAltLines;
        // The above-staff rows end where their baseline step placed the first row, and they stack
        // upward from there.
        const double bottom = box.y - l.altLineHeight - 0.5 * si;
        uniteInto(box, Rect(box.x, bottom - height, box.width, height));
    }
    // Room under the bottom staff line, whatever hangs below it.
    uniteInto(box, Rect(box.x, 0, box.width,
                        (3 + ctxt_.staffLineWeight / 2 + ctxt_.minSpaceBelowStaff) * si));
}

} // namespace neumora
