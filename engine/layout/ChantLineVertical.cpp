#include "layout/ChantLine.h"

#include "drawing/BraceVisualizer.h"
#include "drawing/ChantContext.h"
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
    if (other.isEmpty()) return;
    if (box.isEmpty())
        box = other;
    else
        box.unite(other);
}

} // namespace

void ChantLine::performLayout(ChantContext& ctxt) {
    const double si = ctxt.staffInterval;
    // The staff line weight counts here as a number of staff intervals.
    notationBounds =
        Rect(staffLeft, -(ctxt.staffLineWeight / 2 + 3 + ctxt.minSpaceAboveStaff) * si,
             staffRight - staffLeft, (ctxt.staffLineWeight + 6 + ctxt.minSpaceAboveStaff) * si);
    if (startingClef) uniteInto(notationBounds, startingClef->bounds);

    lyricLineHeight = ctxt.textStyle(TextType::lyric).size * 1.1;
    translationLineHeight = ctxt.textStyle(TextType::translation).size * 1.1;
    lyricLineBaseline = translationLineBaseline = altLineBaseline = altLineHeight = 0;
    numLyricLines = numTranslationLines = numAltLines = 0;
    extraTextOnlyHeight = 0;

    const int count = numNotationsBeforeRunningText();
    for (int i = 0; i < count; ++i) {
        const ChantNotationElement& notation = *notationAt(i);
        uniteInto(notationBounds, notation.bounds);
        if (!notation.lyrics.empty() && filling::hasText(notation.lyrics.front().get())) {
            lyricLineBaseline = std::max(lyricLineBaseline, notation.lyrics.front()->origin.y);
            numLyricLines = std::max(numLyricLines, static_cast<int>(notation.lyrics.size()));
        }
        if (!notation.alText.empty()) {
            altLineHeight = std::max(altLineHeight, notation.alText.front()->bounds.height);
            altLineBaseline = std::max(altLineBaseline, notation.alText.front()->origin.y);
            numAltLines = std::max(numAltLines, static_cast<int>(notation.alText.size()));
        }
        if (!notation.translationText.empty() && !notation.translationText.front()->text.empty()) {
            translationLineBaseline =
                std::max(translationLineBaseline, notation.translationText.front()->origin.y);
            numTranslationLines =
                std::max(numTranslationLines, static_cast<int>(notation.translationText.size()));
        }
    }
    if (custos) uniteInto(notationBounds, custos->bounds);
    for (const auto& brace : braces)
        uniteInto(notationBounds, brace->bounds);

    // Lyrics, translations and texts above the staff keep clear of the notes.
    const double offset = notationBounds.bottom() + ctxt.minSpaceBelowStaff * si;
    lyricLineBaseline += offset;
    translationLineBaseline += offset;
    altLineBaseline += notationBounds.y - altLineHeight - si * 0.5;

    const double alRowHeight = ctxt.textStyle(TextType::al).size * 1.1;
    for (int i = 0; i < count; ++i) {
        ChantNotationElement& notation = *notationAt(i);
        for (size_t row = 0; row < notation.lyrics.size(); ++row)
            if (auto& lyric = notation.lyrics[row]; lyric && !lyric->isHidden())
                lyric->bounds.y = lyricLineBaseline + static_cast<double>(row) * lyricLineHeight;
        for (size_t row = 0; row < notation.translationText.size(); ++row)
            notation.translationText[row]->bounds.y =
                translationLineBaseline + numLyricLines * lyricLineHeight +
                static_cast<double>(row) * translationLineHeight;
        for (size_t row = 0; row < notation.alText.size(); ++row)
            notation.alText[row]->bounds.y =
                altLineBaseline - static_cast<double>(row) * alRowHeight;
    }

    layOutRunningText(count);

    // Lyrics handed to the clef from a double bar at the end of the line before.
    if (startingClef)
        for (size_t row = 0; row < startingClef->lyrics.size(); ++row)
            if (auto& lyric = startingClef->lyrics[row])
                lyric->bounds.y = lyricLineBaseline + static_cast<double>(row) * lyricLineHeight;

    // The initial, centred in the margin, stands on the first lyric baseline.
    if (isFirstLine() && score && score->dropCap) {
        DropCap& dropCap = *score->dropCap;
        dropCap.bounds.x = staffLeft / 2;
        uniteInto(notationBounds, Rect(dropCap.bounds.x, lyricLineBaseline - dropCap.origin.y,
                                       dropCap.bounds.width, dropCap.bounds.height));
        dropCap.bounds.y = lyricLineBaseline;
    }

    // Running text takes its rows even on a line whose notations carry no
    // syllables.
    if (numLyricLines > 0 || extraTextOnlyHeight > 0)
        uniteInto(notationBounds, Rect(notationBounds.x, offset, notationBounds.width,
                                       numLyricLines * lyricLineHeight + extraTextOnlyHeight +
                                           numTranslationLines * translationLineHeight));
    if (numAltLines > 0) {
        const double height = alRowHeight * numAltLines;
        const double bottom = notationBounds.y - altLineHeight - 0.5 * si;
        uniteInto(notationBounds,
                  Rect(notationBounds.x, bottom - height, notationBounds.width, height));
    }
    // Room under the bottom staff line, whatever hangs below it.
    uniteInto(notationBounds, Rect(notationBounds.x, 0, notationBounds.width,
                                   (3 + ctxt.staffLineWeight / 2 + ctxt.minSpaceBelowStaff) * si));

    bounds = Rect(0, notationBounds.y, notationBounds.right(), notationBounds.height);
    origin = Point{staffLeft, -notationBounds.y};
}

void ChantLine::layOutRunningText(int count) {
    if (!extraTextOnlyIndex) {
        // A last syllable without notes that wrapped onto more lines needs
        // rows of its own, one for each line past the first.
        int last = numNotationsOnLine - 1;
        if (last >= 0 && notationAt(last)->isLineBreak()) --last;
        if (last >= 0 && notationAt(last)->isTextOnly()) {
            const ChantNotationElement& notation = *notationAt(last);
            const Lyric* lyric =
                notation.lyrics.size() == 1 ? notation.lyrics.front().get() : nullptr;
            if (lyric && lyric->bounds.height > lyricLineHeight)
                extraTextOnlyHeight = std::max(lyric->numLines - 1, 1) * lyricLineHeight;
        }
        return;
    }

    // Running text takes the rows after the lyric rows and translations.
    const double firstRowY = lyricLineBaseline + std::max(numLyricLines - 1, 0) * lyricLineHeight +
                             numTranslationLines * translationLineHeight;
    int rows = 0;
    double shift = 0;
    for (int i = count; i < numNotationsOnLine; ++i) {
        if (!isRunningText(i)) continue;
        ChantNotationElement* notation = notationAt(i);
        const Lyric* first = filling::firstLyric(*notation);
        if (!first) continue;
        // A syllable that starts a text line opens a row; the text line ends
        // flush with the staff.
        if (first->lineWidth || rows == 0) {
            ++rows;
            shift = first->lineWidth ? staffRight - *first->lineWidth : 0;
        }
        notation->bounds.x += shift;
        const double y = firstRowY + rows * lyricLineHeight;
        for (auto& lyric : notation->lyrics)
            if (lyric) lyric->bounds.y = y;
        rows += std::max(first->numLines - 1, 0);
    }
    extraTextOnlyHeight = rows * lyricLineHeight;
}

} // namespace neumora
