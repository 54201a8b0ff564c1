/*
 * Checks DrawingLines::cut, which splits a serialized drawing into its chant lines and reports
 * three lists: the byte bounds of the lines, each line's vertical translate offset, and each
 * line's first numeric source index. The expected bounds are built from the same strings that make
 * up the text, so they are exactly where each line starts and ends.
 */
#include "DrawingLines.h"
#include "PreviewRender.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace neumora {
namespace {

const std::string head = "<svg><g><defs/>";
const std::string end = "</g></svg>";

// Bounds begin after the 15-byte head, add each line's length in turn, and end after the tail. So
// n lines give n + 2 values, and the last one is the size of the whole text.
std::vector<double> boundsOf(const std::vector<std::string>& lines) {
    std::vector<double> bounds{double(head.size())};
    for (const std::string& line : lines)
        bounds.push_back(bounds.back() + double(line.size()));
    bounds.push_back(bounds.back() + double(end.size()));
    return bounds;
}

// NaN where the page's cutting gives NaN.
void expectSame(const std::vector<double>& actual, const std::vector<double>& expected) {
    // NaN marks a value the line lacks; since NaN never equals itself, it is checked with isnan
    // instead.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << i;
        else
            EXPECT_EQ(actual[i], expected[i]) << i;
    }
}

TEST(DrawingLines, CutsEachLineWithItsOffsetAndFirstSourcePosition) {
    const double nan = std::nan("");
    struct Line {
        std::string text;
        double offset;
        double first;
    };
    // The offset is the y of a translate in the line's start tag, with spaces and exponents
    // allowed. The first source index is the first one that reads as a number, at any depth, and a
    // line without one gives NaN.
    const std::vector<Line> lines = {
        {R"x(<g class="chantLine" transform="translate(0,38.5)"><text source-index="19">U</text></g>)x",
         38.5, 19},
        // No translate, and a source position only on an inner element.
        {R"x(<g class="chantLine"><g><use source-index="x"/><use source-index="7"/></g></g>)x", nan,
         7},
        // Spaces in the translate, a negative exponent; no source position.
        {R"x(<g class="chantLine" key="a" transform="translate( 1 , -2.5e-7 )"><line/></g>)x",
         -2.5e-7, nan},
        // A translate past the start tag is not the line's.
        {R"x(<g class="chantLine"><g transform="translate(0,9)"/></g>)x", nan, nan},
    };
    std::string svg = head;
    std::vector<std::string> texts;
    std::vector<double> offsets, firsts;
    for (const Line& line : lines) {
        svg += line.text;
        texts.push_back(line.text);
        offsets.push_back(line.offset);
        firsts.push_back(line.first);
    }
    svg += end;
    const auto cut = DrawingLines::cut(svg);
    ASSERT_TRUE(cut);
    expectSame(cut->bounds(), boundsOf(texts));
    expectSame(cut->offsets(), offsets);
    expectSame(cut->firsts(), firsts);
}

TEST(DrawingLines, ATextNotMadeOfLinesIsNotCut) {
    // An empty group, trailing bytes after the root, and an empty string are each refused.
    const std::string texts[] = {"<svg><g></g></svg>",
                                 R"x(<svg><g><g class="chantLine"></g></g></svg>extra)x", ""};
    for (const std::string& svg : texts)
        EXPECT_FALSE(DrawingLines::cut(svg)) << svg;
}

TEST(DrawingLines, CutsAPreviewDrawingIntoItsLines) {
    const auto result = PreviewRender::render(testing::sampleGabc(), UserSettings(), 400, false);
    ASSERT_EQ(result.status, PreviewRender::Status::drawn);
    const auto cut = DrawingLines::cut(result.svg);
    ASSERT_TRUE(cut);
    const std::vector<double>& bounds = cut->bounds();
    ASSERT_GT(bounds.size(), 3u);
    EXPECT_EQ(bounds.back(), double(result.svg.size()));
    double lastOffset = 0;
    // The last two bounds close the final line and the tail, so only the lines proper are checked.
    // Each must open with a chantLine group, lie lower than the one before and carry a source
    // index.
    for (size_t i = 0; i + 2 < bounds.size(); ++i) {
        const std::string line =
            result.svg.substr(size_t(bounds[i]), size_t(bounds[i + 1] - bounds[i]));
        EXPECT_EQ(line.rfind(R"x(<g class="chantLine")x", 0), 0u) << i;
        EXPECT_GT(cut->offsets()[i], lastOffset) << i;
        EXPECT_FALSE(std::isnan(cut->firsts()[i])) << i;
        lastOffset = cut->offsets()[i];
    }
}

} // namespace
} // namespace neumora
