#pragma once

#include "drawing/TextMeasurer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace neumora {

// Measures text with the page's own canvas, so that the engine lays out
// with exactly the fonts the page draws with. It remembers what it measured,
// since a layout asks for the same runs again and again and a redraw after a
// keystroke mostly measures what the one before did. A face that finishes
// loading (or fails to) changes the answers: each render first checks the
// faces' state and forgets everything when it has moved.
class CanvasTextMeasurer : public TextMeasurer {
public:
    // Called before each render.
    void startRender();

    TextMetrics measureText(std::u16string_view text, const std::string& font) override;

private:
    void forgetAll();

    // Measures are keyed by the font's number in fonts_ and the text: a
    // layout uses a handful of fonts, each named by a long shorthand.
    std::unordered_map<std::u16string, TextMetrics> cache_;
    std::vector<std::string> fonts_;
    size_t lastFont_ = 0;
    std::u16string key_;
    double facesState_ = -1;
};

} // namespace neumora
