/*
 * Turns a span and a baseline into a round brace's bounds and a path of one move and one cubic
 * curve.
 */
#include "drawing/RoundBraceVisualizer.h"

#include "drawing/ChantContext.h"

#include <utility>

namespace neumora {

RoundBraceVisualizer::RoundBraceVisualizer(const ChantContext& ctxt, double x1, double x2, double y,
                                           bool isAbove) {
    if (x1 > x2) std::swap(x1, x2);
    double h = 3 * ctxt.staffInterval / 2;
    bounds = Rect(x1, isAbove ? y - h : y, x2 - x1, h);
    origin = Point{0, 0};

    // The control points sit a sixth of the width in from each end.
    double dx = bounds.width / 6;
    double yb = isAbove ? bounds.bottom() : bounds.y;
    double yc = isAbove ? yb - h : yb + h;
    addCommand('M', {x1, yb});
    addCommand('C', {x1 + dx, yc, x2 - dx, yc, x2, yb});
}

} // namespace neumora
