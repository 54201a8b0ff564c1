#pragma once

namespace neumora {

// Completes the set of value types; no layout path creates one.
struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    Margins clone() const { return *this; }
    bool equals(const Margins& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Completes the set of value types; no layout path creates one.
struct Size {
    double width = 0;
    double height = 0;

    Size clone() const { return *this; }
    bool equals(const Size& o) const { return width == o.width && height == o.height; }
};

} // namespace neumora
