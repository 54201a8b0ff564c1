#pragma once

#include <cairo.h>

#include <string_view>

namespace neumora {

// SVG path data ("M0-60c33 0 50 9 50 28z"), traced as a cairo path: every
// command of the path grammar, arcs turned into curves. Tracing stops at
// the first error, keeping what came before it, as a browser does.
class PathData {
public:
    PathData() = delete;
    static void trace(cairo_t* cr, std::string_view d);
};

} // namespace neumora
