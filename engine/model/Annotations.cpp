#include "model/Annotations.h"

#include <algorithm>
#include <utility>

namespace neumora {

Annotations::Annotations(ChantContext& ctxt, const std::vector<std::u16string>& texts) {
    annotations.reserve(texts.size());
    for (const std::u16string& text : texts) {
        annotations.push_back(std::make_unique<Annotation>(ctxt, text));
        padding = std::max(padding, annotations.back()->padding);
    }
    recalculateMetrics(ctxt);
}

void Annotations::recalculateMetrics(ChantContext& ctxt) {
    bounds = Rect(0, 0, 0, 0);
    origin = Point{0, 0};
    double y = 0;
    for (const std::unique_ptr<Annotation>& annotation : annotations) {
        annotation->recalculateMetrics(ctxt);
        bounds.width = std::max(bounds.width, annotation->bounds.width);
        annotation->bounds.y += y;
        bounds.height = annotation->bounds.bottom();
        // The group's baseline is that of its first line with any ink above it.
        if (origin.y == 0) origin.y = annotation->origin.y;
        y += annotation->fontSize(ctxt) * annotation->resize.value_or(1) * lineHeight;
    }
}

std::vector<SvgNodePtr> Annotations::createSvgNodes(ChantContext& ctxt) {
    std::vector<SvgNodePtr> nodes;
    nodes.reserve(annotations.size());
    for (const std::unique_ptr<Annotation>& annotation : annotations) {
        // A line writes its own box, which is relative to the group. The box
        // is restored, not moved back, so that rounding cannot make it drift.
        const Rect relative = annotation->bounds;
        annotation->bounds.x += bounds.x;
        annotation->bounds.y += bounds.y;
        SvgNodePtr node = annotation->createSvgNode(ctxt);
        annotation->bounds = relative;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

} // namespace neumora
