#include "ColorCorrection.h"

#include "drawing/SvgNode.h"

namespace neumora {

// The engine colours what it draws from the context; the editor still sets
// the colours on the drawing itself, so that the staff and the notes show in
// the user's colours whatever the engine wrote.
void ColorCorrection::forceStaffLineColors(SvgNode& root, const std::string& staffColor,
                                           const std::string& neumeColor) {
    // One walk for the three kinds: an element is of one kind at most.
    for (auto& child : root.children) {
        SvgNode& node = *child;
        if (node.name == "line" && node.hasClass("staffLine")) {
            node.setAttribute("stroke", staffColor);
        } else if (node.name == "rect" && node.hasClass("dividerLine")) {
            node.setAttribute("fill", staffColor);
        } else if (node.name == "path") {
            node.setAttribute("fill", neumeColor);
            node.setAttribute("stroke", neumeColor);
        }
        forceStaffLineColors(node, staffColor, neumeColor);
    }
}

} // namespace neumora
