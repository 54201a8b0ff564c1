#pragma once

#include "core/Point.h"

#include <limits>

namespace neumora {

// A layout box. Built without arguments it is the empty rectangle, the
// starting value of every bounds that grows by union; its right and bottom
// edges are not numbers, so it never takes part in a union itself.
class Rect {
public:
    static constexpr double emptyPosition = std::numeric_limits<double>::infinity();
    static constexpr double emptyExtent = -std::numeric_limits<double>::infinity();

    double x = emptyPosition;
    double y = emptyPosition;
    double width = emptyExtent;
    double height = emptyExtent;

    Rect() = default;
    Rect(double x, double y = emptyPosition, double width = emptyExtent,
         double height = emptyExtent)
        : x(x), y(y), width(width), height(height) {}

    Rect clone() const { return *this; }
    bool isEmpty() const;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool equals(const Rect& other) const;
    bool contains(const Point& point) const;
    bool contains(const Rect& other) const;
    // Grows this rectangle in place to hold both. Neither may be empty.
    void unite(const Rect& other);
};

} // namespace neumora
