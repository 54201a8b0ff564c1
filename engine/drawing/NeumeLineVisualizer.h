#pragma once

#include "drawing/ChantLayoutElement.h"

#include <optional>

namespace neumora {

// The vertical line that joins two notes of a neume, from the higher note
// down to the lower one; a hanging line reaches below the lower note. Only
// the notes' staff positions matter.
class NeumeLineVisualizer : public ChantLayoutElement {
public:
    // longStem, when given, decides whether a hanging line between notes a
    // single step apart reaches a whole position lower.
    NeumeLineVisualizer(const ChantContext& ctxt, double staffPosition0, double staffPosition1,
                        bool hanging, std::optional<bool> longStem = std::nullopt);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;

    // The neume-line rect shared by neume lines, virga stems and linea bars.
    static SvgNodePtr createLineRect(const ChantContext& ctxt, double x, double y, double height);
};

} // namespace neumora
