#pragma once

namespace neumora {

// A point of layout geometry, in drawing units.
struct Point {
    double x = 0;
    double y = 0;

    Point clone() const { return *this; }
    bool equals(const Point& other) const { return x == other.x && y == other.y; }
};

} // namespace neumora
