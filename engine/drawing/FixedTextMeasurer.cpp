/*
 * Measures text from the font size alone, and keeps the size parsed from the last font string so
 * that repeated calls with that font skip the parse.
 */
#include "drawing/FixedTextMeasurer.h"

#include "drawing/FontShorthand.h"

namespace neumora {

TextMetrics FixedTextMeasurer::measureText(std::u16string_view text, const std::string& font) {
    if (font != lastFont_) {
        lastSize_ = FontShorthand::parse(font).size;
        lastFont_ = font;
    }
    const double size = lastSize_;
    size_t codePoints = 0;
    for (char16_t c : text)
        if (c < 0xDC00 || c > 0xDFFF) ++codePoints; // a low surrogate ends a pair already counted
    TextMetrics m;
    // For example, "Deo" at 16px has three code points and a width of 24.
    m.width = 0.5 * size * static_cast<double>(codePoints);
    m.hasInk = true;
    m.inkLeft = 0;
    m.inkAscent = 0.75 * size;
    m.inkDescent = 0.25 * size;
    return m;
}

} // namespace neumora
