#pragma once

namespace neumora {

class SvgNode;

// Draws the two bars of a double bar 3 apart around their midpoint.
class DoubleBarSpacing {
public:
    DoubleBarSpacing() = delete;

    static void adjustDoubleBarSpacing(SvgNode& root);
};

} // namespace neumora
