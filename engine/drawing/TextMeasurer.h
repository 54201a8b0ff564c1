#pragma once

#include <string>
#include <string_view>

namespace neumora {

// What the measuring service tells of one run of text, in pixels. The ink
// extents are optional: inkLeft is how far the ink reaches left of the start
// point (positive to the left), inkAscent above and inkDescent below the
// baseline.
struct TextMetrics {
    double width = 0;
    bool hasInk = false;
    double inkLeft = 0;
    double inkAscent = 0;
    double inkDescent = 0;
};

// The engine's one window onto the platform: measures a run of text in a CSS
// font shorthand such as "italic 17px 'Palatino Linotype', serif". The
// platform supplies it (the page's canvas, the installed fonts, or the fixed
// measurer of the tests); an unknown family falls back as the renderer's
// would, never fails.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextMetrics measureText(std::u16string_view text, const std::string& font) = 0;
};

} // namespace neumora
