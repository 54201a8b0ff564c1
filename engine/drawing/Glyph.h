#pragma once

#include "drawing/GlyphCode.h"

#include <vector>

namespace neumora {

// One glyph of the font: its outline (paths in glyph units around the
// reference point, y downwards) and its layout box. A negative path is
// filled white over the positive ones to make a hole.
struct GlyphPath {
    bool negative = false;
    const char* data = "";
};

enum class GlyphAlign { Absent, Left, Right };

struct Glyph {
    GlyphCode code;
    std::vector<GlyphPath> paths;
    double width, height;    // layout box; its x and y are always 0
    double originX, originY; // reference point, from the box's top-left corner
    GlyphAlign align;        // Right: the reference point is the right edge
};

// The glyph table: every code has a record; it never changes.
class Glyphs {
public:
    static const Glyph& get(GlyphCode code);
};

} // namespace neumora
