#pragma once

#include <string>

namespace neumora {

// A specimen of the square-notation font: every glyph of the table on a
// staff, as the drawing places it (shared defs and use elements), with its
// layout box outlined, its reference point marked and its name below.
class GlyphSheet {
public:
    static std::string createSvg(double staffInterval = 20);
};

} // namespace neumora
