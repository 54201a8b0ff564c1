#pragma once

#include "drawing/ChantLayoutElement.h"

namespace neumora {

class SvgSource;

// One vertical bar of a divider, between two staff positions.
class DividerLineVisualizer : public ChantLayoutElement {
public:
    DividerLineVisualizer(const ChantContext& ctxt, double staffPosition0, double staffPosition1,
                          const SvgSource* divider = nullptr);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;

private:
    const SvgSource* divider_;
};

} // namespace neumora
