/*
 * Tests formatNumber, which writes a double in the shortest form that reads back to the same
 * value, following JavaScript's number-to-string rules. It also tests formatFixed2, which always
 * writes two decimals.
 */
#include "core/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace neumora;

// Negative zero prints as "0", and NaN and the infinities print as words. Exponent form is used
// only below 1e-6 and from 1e21 upward: 0.000001 stays decimal but 1e-7 does not, and 1e15 prints
// in full.
TEST(NumberFormat, ShortestRoundTripInJavaScriptStyle) {
    const std::pair<double, const char*> cases[] = {
        {7, "7"},
        {24, "24"},
        {-21, "-21"},
        {-0.0, "0"},
        {0.07 * 100, "7.000000000000001"},
        {16.0 * 7 / 6, "18.666666666666668"},
        {23.5, "23.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {20 / 0.07, "285.71428571428567"},
        {-7 / 0.07, "-99.99999999999999"},
        {1e-7, "1e-7"},
        {3.5e-15, "3.5e-15"},
        {0.000001, "0.000001"},
        {1.5e-6, "0.0000015"},
        {1e21, "1e+21"},
        {1.2345e22, "1.2345e+22"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e15, "1000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(formatNumber(value), text);
}

// Halves round away from zero, so 0.125 gives "0.13" and -0.125 gives "-0.13". 1.005 gives "1.00"
// because the double nearest 1.005 lies just below it. -0.001 rounds to zero and prints with no
// sign.
TEST(NumberFormat, TwoDecimalsRoundHalvesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {-28, "-28.00"},    {13.333333, "13.33"}, {26.666667, "26.67"},
        {0.125, "0.13"},    {-0.125, "-0.13"},    {1.005, "1.00"},
        {99.995, "100.00"}, {0, "0.00"},          {-0.001, "0.00"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(formatFixed2(value), text) << value;
}
