#include "ColorCorrection.h"

#include "drawing/SvgNode.h"

namespace neumora {

// The engine colours what it draws from the context; the editor still sets
// the colours on the drawing itself, so that the staff and the notes show in
// the user's colours whatever the engine wrote.
void ColorCorrection::forceStaffLineColors(SvgNode& root, const std::string& staffColor,
                                           const std::string& neumeColor) {
    for (SvgNode* line : root.findAll("line", "staffLine"))
        line->setAttribute("stroke", staffColor);
    for (SvgNode* bar : root.findAll("rect", "dividerLine"))
        bar->setAttribute("fill", staffColor);
    for (SvgNode* path : root.findAll("path")) {
        path->setAttribute("fill", neumeColor);
        path->setAttribute("stroke", neumeColor);
    }
}

} // namespace neumora
