#pragma once

#include "drawing/TextMeasurer.h"

#include <string>

namespace neumora {

// Measures without fonts, for tests and golden files: every character (code
// point) advances half the font size; the ink starts at the pen, rises 0.75
// and falls 0.25 of the size.
class FixedTextMeasurer : public TextMeasurer {
public:
    TextMetrics measureText(std::u16string_view text, const std::string& font) override;

private:
    // Runs of one text share their font: its size is read once.
    std::string lastFont_;
    double lastSize_ = 0;
};

} // namespace neumora
