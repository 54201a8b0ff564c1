/*
 * Builds the stem of a virga: it starts at the note's height, is as wide as the neume line, and is
 * drawn from these bounds by the shared line-rect drawer.
 */
#include "drawing/VirgaLineVisualizer.h"

#include "drawing/ChantContext.h"
#include "drawing/NeumeLineVisualizer.h"

#include <cmath>

namespace neumora {

VirgaLineVisualizer::VirgaLineVisualizer(const ChantContext& ctxt, double staffPosition) {
    double y0 = ctxt.calculateHeightFromStaffPosition(staffPosition);
    // Odd positions such as 5 or -3 give 1 here and get the longer stem.
    bool onLine = std::fmod(std::fabs(staffPosition), 2) == 1;
    double length = (onLine ? 2.7 : 1.8) * ctxt.staffInterval;
    bounds = Rect(0, y0, ctxt.neumeLineWeight, length);
    origin = Point{0, 0};
}

SvgNodePtr VirgaLineVisualizer::createSvgNode(ChantContext& ctxt) {
    return NeumeLineVisualizer::createLineRect(ctxt, bounds.x, bounds.y, bounds.height);
}

} // namespace neumora
