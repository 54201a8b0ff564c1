/*
 * Turns two notes' staff positions into the bounds of a vertical neume line and draws it as one
 * rect; the constructor fixes the bounds, createSvgNode reads them, and createLineRect builds the
 * rect.
 */
#include "drawing/NeumeLineVisualizer.h"

#include "drawing/ChantContext.h"

#include <algorithm>
#include <cmath>

namespace neumora {

NeumeLineVisualizer::NeumeLineVisualizer(const ChantContext& ctxt, double staffPosition0,
                                         double staffPosition1, bool hanging,
                                         std::optional<bool> longStem) {
    // Ordering the positions puts the higher one in p0, where the line starts, whatever order the
    // caller gave.
    double p0 = std::max(staffPosition0, staffPosition1);
    double p1 = std::min(staffPosition0, staffPosition1);
    double y0 = ctxt.calculateHeightFromStaffPosition(p0);
    double y1 = 0;
    if (hanging) {
        // Between notes a single step apart, an upper note on a line makes
        // the line reach a whole position lower, unless that would leave
        // the staff.
        const bool usual = std::fmod(std::fabs(p0), 2) == 1 && p1 > -3;
        // For p0 = 3 and p1 = 2 with no longStem, usual holds, so p1 drops to 1.
        if (p0 - p1 == 1 && longStem.value_or(usual)) p1 -= 1;
        y1 += ctxt.glyphPunctumHeight * ctxt.glyphScaling / 2.2;
    }
    y1 += ctxt.calculateHeightFromStaffPosition(p1);
    // The height y1 - y0 runs from p0's height to the lower end, which a hanging line may have
    // lowered and lengthened.
    bounds = Rect(0, y0, ctxt.neumeLineWeight, y1 - y0);
    origin = Point{0, 0};
}

SvgNodePtr NeumeLineVisualizer::createSvgNode(ChantContext& ctxt) {
    return createLineRect(ctxt, bounds.x, bounds.y, bounds.height);
}

SvgNodePtr NeumeLineVisualizer::createLineRect(const ChantContext& ctxt, double x, double y,
                                               double height) {
    return createNode("rect", {{"x", x},
                               {"y", y},
                               {"width", ctxt.neumeLineWeight},
                               {"height", height},
                               {"fill", ctxt.neumeLineColor},
                               {"class", "neumeLine"}});
}

} // namespace neumora
