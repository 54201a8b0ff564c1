#pragma once

#include "drawing/ChantLayoutElement.h"

namespace neumora {

// The stem of a virga, hanging down from its note: longer for a note on a
// line so that the stem ends in a space either way.
class VirgaLineVisualizer : public ChantLayoutElement {
public:
    VirgaLineVisualizer(const ChantContext& ctxt, double staffPosition);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;
};

} // namespace neumora
