#pragma once

#include "drawing/TextMeasurer.h"

namespace neumora {

// Measures without fonts, for tests and golden files: every character (code
// point) advances half the font size; the ink starts at the pen, rises 0.75
// and falls 0.25 of the size.
class FixedTextMeasurer : public TextMeasurer {
public:
    TextMetrics measureText(std::u16string_view text, const std::string& font) override;
};

} // namespace neumora
