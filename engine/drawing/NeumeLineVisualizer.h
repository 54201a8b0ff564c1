#pragma once

#include "drawing/ChantLayoutElement.h"

namespace neumora {

// The vertical line that joins two notes of a neume, from the higher note
// down to the lower one; a hanging line reaches below the lower note. Only
// the notes' staff positions matter.
class NeumeLineVisualizer : public ChantLayoutElement {
public:
    NeumeLineVisualizer(const ChantContext& ctxt, double staffPosition0, double staffPosition1,
                        bool hanging);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;

    // The neume-line rect shared by neume lines, virga stems and linea bars.
    static SvgNodePtr createLineRect(const ChantContext& ctxt, double x, double y, double height);
};

} // namespace neumora
