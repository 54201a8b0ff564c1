/*
 * Geometry tests and union for layout boxes. Edges are inclusive, so a point on the right or
 * bottom edge is contained.
 */
#include "core/Rect.h"

#include <algorithm>

namespace neumora {

// Only the exact infinities of the default constructor count as empty; a box of zero size is not
// empty.
bool Rect::isEmpty() const {
    return x == emptyPosition && y == emptyPosition && width == emptyExtent &&
           height == emptyExtent;
}

bool Rect::equals(const Rect& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

bool Rect::contains(const Point& point) const {
    return x <= point.x && point.x <= x + width && y <= point.y && point.y <= y + height;
}

bool Rect::contains(const Rect& other) const {
    return x <= other.x && other.right() <= right() && y <= other.y && other.bottom() <= bottom();
}

void Rect::unite(const Rect& other) {
    // Right and bottom first: they depend on the x and y about to change.
    double r = std::max(x + width, other.x + other.width);
    double b = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x);
    y = std::min(y, other.y);
    // Example: (0,0,10,10) united with (5,5,10,10) gives r = b = 15, x = y = 0, so width = height
    // = 15.
    width = r - x;
    height = b - y;
}

} // namespace neumora
