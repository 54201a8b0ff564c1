/*
 * Answers the line-filling code's small questions without failing on null. Kind checks defer to
 * the notation's own flags, and a lyric counts as text only when its original text is non-empty.
 * Widths treat any non-finite or negative value as 0. The repeat-sign scanner underlies both mark
 * tests.
 */
#include "layout/FillingHelpers.h"

#include "drawing/ChantContext.h"
#include "drawing/Glyph.h"
#include "model/ChantLineBreak.h"
#include "model/ChantNotationElement.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/Lyric.h"
#include "model/TextOnly.h"

#include <cmath>

namespace neumora::filling {

bool isTextOnly(const ChantNotationElement* notation) {
    return notation && notation->isTextOnly();
}

bool isCustos(const ChantNotationElement* notation) {
    return notation && notation->isCustos();
}

bool isLineBreak(const ChantNotationElement* notation) {
    return notation && notation->isLineBreak();
}

bool isDoubleBar(const ChantNotationElement* notation) {
    return notation && notation->isDoubleBar();
}

bool hasText(const Lyric* lyric) {
    return lyric && !lyric->originalText.empty();
}

Lyric* firstLyric(const ChantNotationElement& notation) {
    for (const auto& lyric : notation.lyrics)
        if (lyric) return lyric.get();
    return nullptr;
}

bool hasTextLyrics(const ChantNotationElement& notation) {
    for (const auto& lyric : notation.lyrics)
        if (hasText(lyric.get())) return true;
    return false;
}

int countTextLyrics(const LyricArray::List& lyrics) {
    int count = 0;
    for (const Lyric* lyric : lyrics)
        if (hasText(lyric)) ++count;
    return count;
}

bool startsWord(const Lyric* lyric) {
    return lyric && (lyric->lyricType == LyricType::SingleSyllable ||
                     lyric->lyricType == LyricType::BeginningSyllable);
}

double widthOf(const ChantLayoutElement& element) {
    const double width = element.bounds.width;
    // NaN, infinities and negative widths all give 0, so rightOf stays finite whenever x is.
    return std::isfinite(width) && width > 0 ? width : 0;
}

double rightOf(const ChantLayoutElement& element) {
    return element.bounds.x + widthOf(element);
}

double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

double custosAllowance(const ChantContext& ctxt) {
    return Glyphs::get(GlyphCode::CustosLong).width * ctxt.glyphScaling;
}

void useDefaultConnector(Lyric& lyric) {
    lyric.setNeedsConnector(true);
    // A width of 0 would still be written as the run's drawn length.
    lyric.connectorWidth = 0;
    lyric.resetConnectorLength();
    if (lyric.hasConnectorRun()) lyric.spans.back().textLength.reset();
    // The flag is read back, so the box is widened to text plus connector only if
    // setNeedsConnector left it set.
    if (lyric.needsConnector)
        lyric.bounds.width = lyric.widthWithoutConnector + lyric.getConnectorWidth();
}

namespace {

// Length of the repeat sign at the start of the text, or 0.
size_t repeatSignLength(std::u16string_view text, bool stopsAfterEachI) {
    // Counts i's, then needs a j. With stops allowed, "i.i.j" runs 1, stop 2, 3, stop 4, j 5 and
    // gives 5. Without them, the stop after the first i ends the i's and the result is 0.
    size_t i = 0;
    size_t letters = 0;
    while (i < text.size() && text[i] == u'i') {
        ++i;
        ++letters;
        if (stopsAfterEachI && i < text.size() && text[i] == u'.') ++i;
    }
    // A text of only i's, or i's followed by anything but j, is no sign.
    if (letters == 0 || i >= text.size() || text[i] != u'j') return 0;
    ++i;
    if (i < text.size() && text[i] == u'.') ++i;
    return i;
}

} // namespace

bool startsWithRepeatSign(std::u16string_view text) {
    return repeatSignLength(text, true) > 0;
}

bool isStandaloneMark(std::u16string_view text) {
    if (text == u"*" || text == u"\u2020") return true;
    // Here stops between the i's are refused and the sign must be the whole text: "iij." gives 4
    // of 4, but "ij. x" fails.
    const size_t length = repeatSignLength(text, false);
    return length > 0 && length == text.size();
}

} // namespace neumora::filling
