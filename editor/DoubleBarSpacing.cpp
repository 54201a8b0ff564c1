#include "DoubleBarSpacing.h"

#include "SvgNumber.h"
#include "core/NumberFormat.h"
#include "drawing/SvgNode.h"

#include <cmath>
#include <vector>

namespace neumora {

namespace {

// Only bars at least this tall can be half of a double bar; shorter ones
// are the quarter and half bars.
constexpr double minimumHeight = 28;
// Two bars further apart than this are not one sign.
constexpr double minimumDistance = 5;
constexpr double maximumDistance = 30;
// Bars of one double bar stand at the same height, give or take rounding.
constexpr double sameHeightTolerance = 2;
// The gap the two bars are redrawn with.
constexpr double correctedGap = 3;

using Bar = DoubleBarSpacing::Bar;

bool formDoubleBar(const Bar& first, const Bar& second) {
    const double distance = second.x - first.x;
    return distance > minimumDistance && distance < maximumDistance &&
           std::abs(first.y - second.y) < sameHeightTolerance &&
           std::abs(first.height - second.height) < sameHeightTolerance;
}

void redraw(const Bar& first, const Bar& second) {
    const double midpoint = first.x + (second.x - first.x) / 2;
    first.node->setAttribute("x", formatNumber(midpoint - correctedGap / 2));
    second.node->setAttribute("x", formatNumber(midpoint + correctedGap / 2));
}

} // namespace

void DoubleBarSpacing::adjustDoubleBarSpacing(SvgNode& root) {
    DoubleBarSpacing spacing;
    spacing.adjust(root);
}

bool DoubleBarSpacing::adjust(SvgNode& piece) {
    std::vector<Bar> bars;
    if (pending_) bars.push_back(*pending_);
    const size_t fromEarlier = bars.size();
    for (SvgNode* rect : piece.findAll("rect", "dividerLine")) {
        const double height = SvgNumber::read(*rect, "height");
        if (height >= minimumHeight)
            bars.push_back(
                {rect, SvgNumber::read(*rect, "x"), SvgNumber::read(*rect, "y"), height});
    }

    // The x values are those of each rectangle's own attributes, whatever
    // group it stands in: the bars of one double bar always share a group.
    size_t i = 0;
    while (i + 1 < bars.size()) {
        if (formDoubleBar(bars[i], bars[i + 1])) {
            redraw(bars[i], bars[i + 1]);
            i += 2;
        } else {
            i += 1;
        }
    }
    // The last bar, unless it was paired, waits for the next piece's first.
    if (i < bars.size())
        pending_ = bars[i];
    else
        pending_.reset();
    return pending_ && i >= fromEarlier;
}

} // namespace neumora
