#pragma once

#include "core/Point.h"
#include "core/Rect.h"
#include "drawing/SvgNode.h"

namespace neumora {

class ChantContext;
class SvgSource;

// Something that has been laid out: a box in its owner's coordinates and a
// reference point measured from the box's top-left corner.
class ChantLayoutElement {
public:
    Rect bounds;
    Point origin;
    // Left out when its owner's bounds grow from its visualizers (a mora
    // that must not widen its neume).
    bool ignoreBounds = false;

    virtual ~ChantLayoutElement() = default;
    // The element's drawing; every laid-out kind that is drawn has its own.
    virtual SvgNodePtr createSvgNode(ChantContext& ctxt);
    // The drawing made on behalf of a notation element; kinds that write
    // their source's indexes override it.
    virtual SvgNodePtr createSvgNodeFor(ChantContext& ctxt, const SvgSource* source);
};

} // namespace neumora
