/*
 * Draws a linea as two rule bars: the constructor sizes a box around the note, and createSvgNode
 * puts one bar on each side of that box inside a single group.
 */
#include "drawing/LineaVisualizer.h"

#include "drawing/ChantContext.h"
#include "drawing/NeumeLineVisualizer.h"

namespace neumora {

LineaVisualizer::LineaVisualizer(const ChantContext& ctxt, double staffPosition,
                                 const Point& noteOrigin, const Rect& noteBounds) {
    double y0 = ctxt.calculateHeightFromStaffPosition(staffPosition) - noteOrigin.y;
    // The width is the note's width plus five line weights; for example, weight 2 and a note 100
    // wide give 110.
    bounds = Rect(0, y0, 5 * ctxt.neumeLineWeight + noteBounds.width, noteBounds.height);
    // The origin sits half of that extra width in, at 2.5 weights, so the note stands centred
    // between the bars.
    origin = Point{2.5 * ctxt.neumeLineWeight, 0};
}

SvgNodePtr LineaVisualizer::createSvgNode(ChantContext& ctxt) {
    std::vector<SvgNodePtr> bars;
    bars.push_back(NeumeLineVisualizer::createLineRect(ctxt, bounds.x, bounds.y, bounds.height));
    bars.push_back(NeumeLineVisualizer::createLineRect(
        ctxt, bounds.x + bounds.width - ctxt.neumeLineWeight, bounds.y, bounds.height));
    return createNode("g", {}, std::move(bars));
}

} // namespace neumora
