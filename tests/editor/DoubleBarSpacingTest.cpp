/*
 * Runs double-bar spacing over drawings in which each divider rect sits in its own group, and
 * checks which bars move. Two bars pair when both are divider lines whose y and height differ by
 * less than two, and they come in increasing x, more than 5 but less than 30 apart. A pair is then
 * set 3 apart around its midpoint. Each case runs twice: once through adjustDoubleBarSpacing on
 * the whole tree, and once through one instance fed a group at a time. Both runs must give the
 * same x values.
 */
#include "DoubleBarSpacing.h"
#include "drawing/SvgNode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace neumora {
namespace {

// x is optional so a rect can lack it, and y and height are strings so that suffixed or unreadable
// values can be tried.
struct Bar {
    std::optional<std::string> x;
    std::string y;
    std::string height;
    std::string cssClass = "dividerLine";
};

struct Case {
    const char* name;
    std::vector<Bar> bars;
    std::vector<std::optional<std::string>> expectedX;
};

// Each bar in a group of its own, as the engine draws each divider.
SvgNodePtr drawing(const std::vector<Bar>& bars) {
    std::vector<SvgNodePtr> groups;
    for (const Bar& bar : bars) {
        std::vector<SvgNodePtr> rect;
        rect.push_back(createNode("rect", {{"x", bar.x},
                                           {"y", bar.y},
                                           {"width", "1"},
                                           {"height", bar.height},
                                           {"class", bar.cssClass}}));
        groups.push_back(createNode("g", {}, std::move(rect)));
    }
    std::vector<SvgNodePtr> root;
    root.push_back(createNode("g", {}, std::move(groups)));
    return createNode("svg", {}, std::move(root));
}

// A worked pair: bars at 100 and 108 have midpoint 104 and become 102.5 and 105.5. After a pair,
// 116 pairs only with a later bar: 150 is 34 away, so both stay, while 126 gives 119.5 and 122.5.
// Two bars at x 0 are too close, so the second pairs with 15 instead, giving 6 and 9 around 7.5.
const Case cases[] = {
    {"PairEndsThreeApartAroundItsMidpoint",
     {{"100", "-21", "42"}, {"108", "-21", "42"}},
     {"102.5", "105.5"}},
    {"ThirdBarAfterAPairIsComparedWithTheFourth",
     {{"100", "-21", "42"}, {"108", "-21", "42"}, {"116", "-21", "42"}, {"150", "-21", "42"}},
     {"102.5", "105.5", "116", "150"}},
    {"SecondPairFollowsTheFirst",
     {{"100", "-21", "42"}, {"108", "-21", "42"}, {"116", "-21", "42"}, {"126", "-21", "42"}},
     {"102.5", "105.5", "119.5", "122.5"}},
    {"UnpairedBarLetsTheNextPair",
     {{"0", "-21", "42"}, {"0", "-21", "42"}, {"15", "-21", "42"}},
     {"0", "6", "9"}},
    {"ShortBarsAreNotCandidatesAndDoNotSeparateAPair",
     {{"100", "-14", "28"}, {"104", "-28", "27.9"}, {"110", "-14", "28"}},
     {"103.5", "104", "106.5"}},
    {"OnlyDividerLinesCount",
     {{"100", "-21", "42"}, {"108", "-21", "42", "staffLine"}},
     {"100", "108"}},
    {"DistanceMustExceedFive", {{"100", "-21", "42"}, {"105", "-21", "42"}}, {"100", "105"}},
    {"DistanceMustStayBelowThirty", {{"100", "-21", "42"}, {"130", "-21", "42"}}, {"100", "130"}},
    {"DistanceJustBelowThirty", {{"100", "-21", "42"}, {"129", "-21", "42"}}, {"113", "116"}},
    {"BarsOutOfOrderAreNoPair", {{"108", "-21", "42"}, {"100", "-21", "42"}}, {"108", "100"}},
    {"YMustDifferByLessThanTwo", {{"100", "-21", "42"}, {"108", "-19", "42"}}, {"100", "108"}},
    {"YJustWithinTolerance", {{"100", "-21", "42"}, {"108", "-19.5", "42"}}, {"102.5", "105.5"}},
    {"HeightsMustDifferByLessThanTwo",
     {{"100", "-21", "42"}, {"108", "-21", "44"}},
     {"100", "108"}},
    {"NumbersAreReadFromTheStartOfTheValue",
     {{"100px", "-21", "42px"}, {" 108", "-21", "42"}},
     {"102.5", "105.5"}},
    {"MissingXMakesNoPair",
     {{std::nullopt, "-21", "42"}, {"108", "-21", "42"}},
     {std::nullopt, "108"}},
    {"UnreadableHeightIsNoCandidate",
     {{"100", "-21", "tall"}, {"108", "-21", "42"}, {"116", "-21", "42"}},
     {"100", "110.5", "113.5"}},
};

// Parameterised by Case, so every case above runs through both tests below.
class DoubleBarSpacingTest : public ::testing::TestWithParam<Case> {};

// Values are read from the start of the text, so "100px" counts as 100. A bar of height 27.9, or
// one whose height is unreadable, is skipped without splitting the bars around it: 100 and 110
// become 103.5 and 106.5, and 108 and 116 become 110.5 and 113.5.
TEST_P(DoubleBarSpacingTest, MovesPairedBarsOnly) {
    const Case& c = GetParam();
    SvgNodePtr root = drawing(c.bars);
    DoubleBarSpacing::adjustDoubleBarSpacing(*root);
    const std::vector<SvgNode*> rects = root->findAll("rect");
    ASSERT_EQ(rects.size(), c.expectedX.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        const std::string* x = rects[i]->getAttribute("x");
        if (c.expectedX[i])
            ASSERT_TRUE(x) << "bar " << i;
        else
            EXPECT_FALSE(x) << "bar " << i;
        // value_or only matters when an x exists but none was expected, so the failure then shows
        // "absent".
        if (x) EXPECT_EQ(*x, c.expectedX[i].value_or("absent")) << "bar " << i;
    }
}

// The same bars handed over one group at a time, as the preview writes a
// long drawing: a bar still pairs with an unpaired bar of an earlier piece,
// and the writer is told which piece must wait.
TEST_P(DoubleBarSpacingTest, PairsAcrossPiecesAsInTheWholeDrawing) {
    const Case& c = GetParam();
    SvgNodePtr root = drawing(c.bars);
    DoubleBarSpacing spacing;
    // Each child of the inner group is one piece, handed over in drawing order, and the same
    // instance carries the last unpaired bar from one call to the next.
    for (auto& piece : root->children.front()->children)
        spacing.adjust(*piece);
    const std::vector<SvgNode*> rects = root->findAll("rect");
    ASSERT_EQ(rects.size(), c.expectedX.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        const std::string* x = rects[i]->getAttribute("x");
        EXPECT_EQ(x ? std::optional<std::string>(*x) : std::nullopt, c.expectedX[i]) << "bar " << i;
    }
}

// Which piece must wait: the one holding the last unpaired bar, until a
// later bar pairs with it or passes it by.
TEST(DoubleBarSpacingPiecesTest, ThePieceWithTheUnpairedBarWaits) {
    // The staff line between the bars is no candidate, so it neither pairs nor keeps 100 and 110
    // apart.
    SvgNodePtr root = drawing({{"100", "-21", "42"},
                               {"0", "0", "42", "staffLine"},
                               {"110", "-21", "42"},
                               {"200", "-21", "42"}});
    auto& pieces = root->children.front()->children;
    DoubleBarSpacing spacing;
    // adjust returns true when the piece it was given now holds the unpaired bar that may still
    // move, and false otherwise.
    EXPECT_TRUE(spacing.adjust(*pieces[0]));
    EXPECT_TRUE(spacing.barMayMove());
    EXPECT_FALSE(spacing.adjust(*pieces[1])); // no bar: the first still waits
    EXPECT_TRUE(spacing.barMayMove());
    // 110 pairs with 100 across pieces around midpoint 105, so 103.5 is written back into the
    // first piece.
    EXPECT_FALSE(spacing.adjust(*pieces[2])); // pairs with the first
    EXPECT_FALSE(spacing.barMayMove());
    // 200 is a new unpaired bar, so its piece is the one that waits now.
    EXPECT_TRUE(spacing.adjust(*pieces[3]));
    EXPECT_EQ(*pieces[0]->children.front()->getAttribute("x"), "103.5");
    EXPECT_EQ(*pieces[2]->children.front()->getAttribute("x"), "106.5");
}

// Each test instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleBarSpacingTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace neumora
