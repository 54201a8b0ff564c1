/*
 * Checks SvgNumber::parse, which reads the leading number of a string: it skips leading whitespace
 * and ignores trailing text. A dangling exponent is ignored and "Infinity" is accepted. Text with
 * no leading number gives NaN. Also checks SvgNumber::read, which parses a node's attribute and
 * gives NaN when the attribute is missing.
 */
#include "SvgNumber.h"
#include "drawing/SvgNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace neumora {
namespace {

TEST(SvgNumberTest, ReadsTheLeadingNumberLikeTheScript) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    };
    const Case numbers[] = {
        {"42", 42},     {"-21", -21}, {"+3.5", 3.5},  {" \t\n7", 7},     {"12px", 12},
        {".5", 0.5},    {"5.", 5},    {"1e3", 1000},  {"1e", 1},         {"1e+", 1},
        {"2E-1x", 0.2}, {"0x1A", 0},  {"1.5.5", 1.5}, {"Infinity", inf}, {"-Infinityx", -inf},
        {"00012", 12},
    };
    // "0x1A" reads as 0 because only decimal digits count, and "1.5.5" stops at its second point.
    for (const Case& c : numbers)
        EXPECT_EQ(SvgNumber::parse(c.text), c.expected) << c.text;
    // NaN never compares equal, so these cases are checked with isnan rather than EXPECT_EQ.
    for (const char* text : {"", " ", "px", ".", "-", "+.e1", "inf", "nan", "e5", "- 1"})
        EXPECT_TRUE(std::isnan(SvgNumber::parse(text))) << '"' << text << '"';
}

TEST(SvgNumberTest, MissingAttributeIsNotANumber) {
    SvgNodePtr rect = createNode("rect", {{"x", "3"}});
    EXPECT_EQ(SvgNumber::read(*rect, "x"), 3);
    EXPECT_TRUE(std::isnan(SvgNumber::read(*rect, "y")));
}

} // namespace
} // namespace neumora
