#pragma once

#include "drawing/BraceVisualizer.h"

namespace neumora {

// A round brace over (isAbove) or under a run of notes: one cubic curve
// whose control points lie at the full brace height.
class RoundBraceVisualizer : public BraceVisualizer {
public:
    RoundBraceVisualizer(const ChantContext& ctxt, double x1, double x2, double y, bool isAbove);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override { return createPathNode(ctxt); }
};

} // namespace neumora
