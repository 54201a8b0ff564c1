/*
 * Tests Rect's notion of emptiness, its union and its edge-inclusive containment. It also tests
 * the unit conversions and unit-name lookups in Units.
 */
#include "core/Rect.h"
#include "core/Units.h"

#include <gtest/gtest.h>

using namespace neumora;

// Only the empty values make an empty rect. A zero-size rect at the origin is not empty, and
// neither is one with the empty position and extent but a height of 0.
TEST(Rect, EmptyRectangleIsOnlyTheDefaultOne) {
    EXPECT_TRUE(Rect().isEmpty());
    EXPECT_TRUE(Rect(Rect::emptyPosition).isEmpty()); // arguments not given take the empty values
    EXPECT_FALSE(Rect(0, 0, 0, 0).isEmpty());
    EXPECT_FALSE(Rect(Rect::emptyPosition, Rect::emptyPosition, Rect::emptyExtent, 0).isEmpty());
}

// The far edges come from both rects before the origin moves. In the third case, a has right 7 and
// bottom 0, and b has right -2 and bottom -19. The union keeps right 7 and bottom 0, moves the
// origin to (-3, -20), and so gets width 10 and height 20.
TEST(Rect, UnionTakesRightAndBottomBeforeMovingTheOrigin) {
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{5, 5, 10, 10}, {0, 0, 2, 2}, {0, 0, 15, 15}},      // other lies up-left
        {{0, -8, 7, 8}, {-3, -20, 1, 1}, {-3, -20, 10, 20}}, // negative coordinates
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},      // contained
    };
    for (const auto& c : cases) {
        Rect r = c.a;
        r.unite(c.b);
        EXPECT_TRUE(r.equals(c.expected)) << r.x << "," << r.y << "," << r.width << "," << r.height;
    }
}

// Edges count as inside. (10, 5) is the far corner of the 10×5 rect, while 10.01 lies past it. A
// rect starting at x=1 with width 10 reaches 11, beyond the right edge at 10.
TEST(Rect, ContainsIncludesEdges) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.contains(Point{10, 5}));
    EXPECT_TRUE(r.contains(Point{0, 0}));
    EXPECT_FALSE(r.contains(Point{10.01, 0}));
    EXPECT_TRUE(r.contains(Rect(0, 0, 10, 5)));
    EXPECT_FALSE(r.contains(Rect(1, 1, 10, 1)));
    EXPECT_EQ(r.right(), 10);
    EXPECT_EQ(r.bottom(), 5);
}

// Names are matched whatever their case, and an unknown name gives DeviceIndepenedent. One inch is
// 96 units, so one centimetre is 96 / 2.54 ≈ 37.795.
TEST(Units, ConversionsAndNames) {
    EXPECT_EQ(units::StringToUnitsType("CM"), Units::Centimeters);
    EXPECT_EQ(units::StringToUnitsType("Inches"), Units::Inches);
    EXPECT_EQ(units::StringToUnitsType("mm"), Units::Millimeters);
    EXPECT_EQ(units::StringToUnitsType("furlongs"), Units::DeviceIndepenedent);
    EXPECT_DOUBLE_EQ(units::Millimeters(10), units::Centimeters(1));
    EXPECT_DOUBLE_EQ(units::Inches(1), 96);
    EXPECT_DOUBLE_EQ(units::ToMillimeters(units::Millimeters(42)), 42);
    EXPECT_STREQ(units::UnitsTypeToString(Units::Millimeters), "mm");
    EXPECT_STREQ(units::UnitsTypeToString(Units::DeviceIndepenedent), "device-independent");
    EXPECT_DOUBLE_EQ(units::DIU_PER_CENTIMETER, 37.79527559055118);
}
