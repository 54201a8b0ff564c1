#pragma once

#include "core/Point.h"
#include "core/Rect.h"
#include "drawing/SvgNode.h"

namespace neumora {

class ChantContext;

// Something that has been laid out: a box in its owner's coordinates and a
// reference point measured from the box's top-left corner.
class ChantLayoutElement {
public:
    Rect bounds;
    Point origin;

    virtual ~ChantLayoutElement() = default;
    // The element's drawing; every laid-out kind that is drawn has its own.
    virtual SvgNodePtr createSvgNode(ChantContext& ctxt);
};

} // namespace neumora
