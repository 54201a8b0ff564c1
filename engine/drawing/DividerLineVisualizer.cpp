/*
 * Turns two staff positions into a thin vertical rect and draws it. When it has a divider, the
 * rect is tagged with that divider's source and element indexes.
 */
#include "drawing/DividerLineVisualizer.h"

#include "drawing/ChantContext.h"
#include "drawing/SvgSource.h"

#include <string>
#include <utility>

namespace neumora {

DividerLineVisualizer::DividerLineVisualizer(const ChantContext& ctxt, double staffPosition0,
                                             double staffPosition1, const SvgSource* divider)
    : divider_(divider) {
    double y0 = ctxt.calculateHeightFromStaffPosition(staffPosition0);
    double y1 = ctxt.calculateHeightFromStaffPosition(staffPosition1);
    // Heights grow downwards, so after the swap y0 is the top. For example, staffInterval 6.25
    // with positions 4 and -4 gives y -25 and 25, a height of 50, and an origin at the top centre.
    if (y0 > y1) std::swap(y0, y1);
    bounds = Rect(0, y0, ctxt.dividerLineWeight, y1 - y0);
    origin = Point{bounds.width / 2, y0};
}

SvgNodePtr DividerLineVisualizer::createSvgNode(ChantContext& ctxt) {
    // Each index stays absent when there is no divider or when the divider reports none for it.
    std::optional<std::string> sourceIndex, elementIndex;
    if (divider_) {
        if (auto i = divider_->getSourceIndex()) sourceIndex = std::to_string(*i);
        if (auto i = divider_->getElementIndex()) elementIndex = std::to_string(*i);
    }
    return createNode("rect", {{"x", bounds.x},
                               {"y", bounds.y},
                               {"width", ctxt.dividerLineWeight},
                               {"height", bounds.height},
                               {"fill", ctxt.dividerLineColor},
                               {"class", "dividerLine"},
                               {"source-index", sourceIndex},
                               {"element-index", elementIndex}});
}

} // namespace neumora
