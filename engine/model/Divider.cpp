/*
 * Places one or more divider strokes side by side for the bar subclasses.
 */
#include "model/Divider.h"

#include "drawing/ChantContext.h"
#include "drawing/DividerLineVisualizer.h"

#include <memory>

namespace neumora {

void Divider::layoutBars(ChantContext& ctxt, double fromPosition, double toPosition, int count) {
    // Subtracting the line weight sets the gap between strokes: with a spacing of 10 and a weight
    // of 2, the second stroke starts at x 18.
    const double step = 2 * ctxt.intraNeumeSpacing - ctxt.dividerLineWeight;
    for (int i = 0; i < count; ++i) {
        auto bar = std::make_unique<DividerLineVisualizer>(ctxt, fromPosition, toPosition, this);
        bar->bounds.x = i * step;
        addVisualizer(std::move(bar));
    }
    // A lyric under the divider centres on it.
    origin.x = bounds.width / 2;
}

} // namespace neumora
