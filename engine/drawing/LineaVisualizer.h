#pragma once

#include "drawing/ChantLayoutElement.h"

namespace neumora {

// The two bars either side of a note with linea, each the note's height,
// a line width and a half clear of it. Takes the note's staff position and
// its glyph's box and origin.
class LineaVisualizer : public ChantLayoutElement {
public:
    LineaVisualizer(const ChantContext& ctxt, double staffPosition, const Point& noteOrigin,
                    const Rect& noteBounds);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;
};

} // namespace neumora
