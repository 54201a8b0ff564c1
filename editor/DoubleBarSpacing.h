#pragma once

#include <optional>

namespace neumora {

class SvgNode;

// Draws the two bars of a double bar 3 apart around their midpoint. The bars
// are taken in document order, each tall bar paired with the next one when
// they stand close enough at the same height.
class DoubleBarSpacing {
public:
    // The whole drawing at once.
    static void adjustDoubleBarSpacing(SvgNode& root);

    // The same over a drawing handed over in pieces, in document order: a
    // bar may still pair with the last unpaired bar of an earlier piece.
    // Returns whether this piece holds that bar now.
    bool adjust(SvgNode& piece);
    // Whether an unpaired bar of a piece already given may still move: that
    // piece must not be written out yet.
    bool barMayMove() const { return pending_.has_value(); }

    struct Bar {
        SvgNode* node;
        double x;
        double y;
        double height;
    };

private:
    std::optional<Bar> pending_;
};

} // namespace neumora
