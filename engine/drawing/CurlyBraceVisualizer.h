#pragma once

#include "drawing/BraceVisualizer.h"
#include "drawing/GlyphVisualizer.h"

#include <memory>

namespace neumora {

// A curly brace over or under a run of notes, two quadratic halves meeting
// at a point in the middle; above the notes it may carry an acute accent.
class CurlyBraceVisualizer : public BraceVisualizer {
public:
    CurlyBraceVisualizer(ChantContext& ctxt, double x1, double x2, double y, bool isAbove = true,
                         bool addAcuteAccent = false);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;

    std::unique_ptr<GlyphVisualizer> accent;
};

} // namespace neumora
