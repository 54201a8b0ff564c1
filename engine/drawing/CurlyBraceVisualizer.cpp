/*
 * Builds a brace's SVG path commands once in the constructor, then draws them alone or grouped
 * with an acute-accent glyph.
 */
#include "drawing/CurlyBraceVisualizer.h"

#include "drawing/ChantContext.h"

#include <utility>

namespace neumora {

CurlyBraceVisualizer::CurlyBraceVisualizer(ChantContext& ctxt, double x1, double x2, double y,
                                           bool isAbove, bool addAcuteAccent) {
    // The ends may come in either order; after the swap x1 is the left end, so the width is never
    // negative.
    if (x1 > x2) std::swap(x1, x2);
    double h = ctxt.staffInterval / 2;
    // Above the notes, y is the brace's bottom edge, so the box starts half a staff interval
    // higher.
    if (isAbove) y -= h;
    bounds = Rect(x1, y, x2 - x1, h);
    origin = Point{0, 0};

    if (addAcuteAccent && isAbove) {
        // The accent's reference point sits over the middle, a quarter staff
        // interval above the brace.
        accent = std::make_unique<GlyphVisualizer>(ctxt, GlyphCode::AcuteAccent);
        accent->bounds.x += x1 + (x2 - x1) / 2;
        accent->bounds.y += y - ctxt.staffInterval / 4;
        bounds.unite(accent->bounds);
    }

    constexpr double q = 0.6;
    double w = bounds.width;
    // The path starts at the edge nearest the notes and runs hh towards the point. For example,
    // with no accent, staffInterval 6.25, above, and y 10: h is 3.125, the box spans 6.875 to 10,
    // yb is 10, and the tip is at 6.875.
    double yb = isAbove ? bounds.bottom() : bounds.y;
    double hh = isAbove ? -h : h;
    addCommand('M', {x1, yb});
    // Each half is a quadratic that leaves its end vertically, with its control point 0.6 of the
    // way along hh, and then a smooth T continuation to the shared point in the middle.
    addCommand('Q', {x1, yb + q * hh, x1 + 0.25 * w, yb + (1 - q) * hh});
    addCommand('T', {x1 + 0.5 * w, yb + hh});
    addCommand('M', {x2, yb});
    addCommand('Q', {x2, yb + q * hh, x1 + 0.75 * w, yb + (1 - q) * hh});
    addCommand('T', {x1 + 0.5 * w, yb + hh});
}

SvgNodePtr CurlyBraceVisualizer::createSvgNode(ChantContext& ctxt) {
    // Without an accent the bare path is the node; with one, the path and the accent go into one
    // group.
    if (!accent) return createPathNode(ctxt);
    std::vector<SvgNodePtr> children;
    children.push_back(createPathNode(ctxt));
    children.push_back(accent->createSvgNode(ctxt, nullptr));
    return createNode("g", {{"class", "accentedBrace"}}, std::move(children));
}

} // namespace neumora
