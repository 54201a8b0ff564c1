#include "model/Dividers.h"

#include "drawing/ChantContext.h"
#include "drawing/DividerLineVisualizer.h"
#include "drawing/GlyphVisualizer.h"

#include <memory>

namespace neumora {

// The strokes side by side, with the origin at the middle of their width, so
// that a lyric under the divider centres on it.
void Divider::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    const double step = 2 * ctxt.intraNeumeSpacing - ctxt.dividerLineWeight;
    for (int i = 0; i < count_; ++i) {
        auto bar = std::make_unique<DividerLineVisualizer>(ctxt, fromPosition_, toPosition_, this);
        bar->bounds.x = i * step;
        addVisualizer(std::move(bar));
    }
    origin.x = bounds.width / 2;
    finishLayout(ctxt);
}

// Numbers 1 to 6 alternate between a bar ending on a space and one ending
// on the line below it, climbing the staff two positions at a time.
DominicanBar::DominicanBar(int number) {
    const int q = number - 1;
    staffPosition = q - 2 * (q % 2);
    setSpan(staffPosition - 3, staffPosition);
}

void Virgula::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    auto glyph = std::make_unique<GlyphVisualizer>(ctxt, GlyphCode::Virgula);
    glyph->setStaffPosition(ctxt, staffPosition);
    addVisualizer(std::move(glyph));
    origin.x = bounds.width / 2;
    finishLayout(ctxt);
}

} // namespace neumora
