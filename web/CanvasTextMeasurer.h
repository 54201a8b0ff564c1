#pragma once

#include "drawing/TextMeasurer.h"

#include <string>
#include <unordered_map>

namespace neumora {

// Measures text with the page's own canvas, so that the engine lays out
// with exactly the fonts the page draws with. One measurer serves one
// render: it remembers what it measured, since a layout asks for the same
// runs again and again, but forgets it when the render ends (a face that
// finishes loading changes the answers).
class CanvasTextMeasurer : public TextMeasurer {
public:
    TextMetrics measureText(std::u16string_view text, const std::string& font) override;

private:
    std::unordered_map<std::u16string, TextMetrics> cache_;
    std::u16string key_;
};

} // namespace neumora
