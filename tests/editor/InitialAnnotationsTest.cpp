/*
 * Checks how InitialAnnotations::apply reshapes a drawn chant's SVG tree: it stacks annotation
 * texts above the first drop-cap initial, grows the root's viewBox and height upwards to fit them,
 * and recolours every initial. Each test builds a small root with `drawing`, which holds one line
 * group of "U" initials. It then passes the fixed `settings` bundle, whose width 40 and size 60
 * every expected number below is traced from. Results are read back through `attribute`.
 */
#include "InitialAnnotations.h"
#include "drawing/SvgNode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace neumora {
namespace {

using Settings = InitialAnnotations::Settings;

// Turns a missing attribute into the string "absent", so absence compares like any other value.
std::string attribute(const SvgNode& node, const char* name) {
    const std::string* value = node.getAttribute(name);
    return value ? *value : "absent";
}

// With initialSize 60 the cap top lands at y - 45. The first annotation's baseline sits 30 below
// that. With initialWidth 40 the letter's centre is 20 from a start-anchored x.
Settings settings(std::vector<std::string> annotations) {
    Settings s;
    s.annotations = std::move(annotations);
    s.font = "Palatino, serif";
    s.rubricColor = "#cc0000";
    s.initialColor = "#000000";
    s.neumeColor = "#000000";
    s.initialWidth = 40;
    s.initialSize = 60;
    return s;
}

// Defaults draw a start-anchored initial at (50, 40). A field set to nullopt leaves that attribute
// off the node, as the NoViewBox case's "absent" shows.
struct Initial {
    std::optional<std::string> x = "50";
    std::optional<std::string> y = "40";
    std::optional<std::string> anchor = "start";
    std::optional<std::string> style = "";
};

// The default root is 800 high with a matching viewBox, so the height scales 1:1 unless a case
// changes it.
struct Root {
    std::optional<std::string> viewBox = "0 0 600 800";
    std::optional<std::string> height = "800";
};

// A root holding one line group with its initial, as the engine draws it.
SvgNodePtr drawing(const Root& root, const std::vector<Initial>& initials = {Initial{}}) {
    std::vector<SvgNodePtr> line;
    for (const Initial& initial : initials) {
        line.push_back(createNode("text",
                                  {{"x", initial.x},
                                   {"y", initial.y},
                                   {"class", "dropCap"},
                                   {"text-anchor", initial.anchor},
                                   {"style", initial.style}},
                                  "U"));
    }
    std::vector<SvgNodePtr> group;
    group.push_back(createNode("g", {{"class", "line"}}, std::move(line)));
    return createNode("svg", {{"width", "600"}, {"height", root.height}, {"viewBox", root.viewBox}},
                      std::move(group));
}

// Each case's initialY and annotationCount determine the highest annotation's top. The expected
// strings are the root's viewBox and height afterwards.
struct ViewBoxCase {
    const char* name;
    Root root;
    std::string initialY;
    int annotationCount;
    std::string expectedViewBox;
    std::string expectedHeight;
};

// For y 20 the cap top is -25 and the baseline 5, so the annotation top is 5 - 11 = -6. The box
// then starts at -16 and grows by 16 to 816. A height of 400 grows by the same ratio, 400 × 816 /
// 800 = 408. For y 26 the top is exactly 0. With an offset box starting at -20, the top -6 is
// already inside. Commas are read as separators, but the new box is written with spaces.
const ViewBoxCase viewBoxCases[] = {
    // Cap top 40 - 45 = -5, annotation top -5 + 30 - 11 = 14: inside.
    {"TopInsideStays", {}, "40", 1, "0 0 600 800", "800"},
    // Top -6: the box starts 10 above it and keeps its bottom.
    {"TopAboveGrows", {}, "20", 1, "0 -16 600 816", "816"},
    {"HeightGrowsInRatio", {"0 0 600 800", "400"}, "20", 1, "0 -16 600 816", "408"},
    {"MissingHeightStartsFromTheViewBox",
     {"0 0 600 800", std::nullopt},
     "20",
     1,
     "0 -16 600 816",
     "816"},
    // Two annotations reach 16 higher: top -5 + 30 - 16 - 11 = -2.
    {"TwoAnnotationsReachHigher", {}, "40", 2, "0 -12 600 812", "812"},
    // Top exactly at the box's top stays.
    {"TopAtTheEdgeStays", {}, "26", 1, "0 0 600 800", "800"},
    {"ViewBoxWithCommas", {"5,0,600,800", "800"}, "20", 1, "5 -16 600 816", "816"},
    {"OffsetViewBoxKeepsItsBottom", {"0 -20 600 820", "820"}, "20", 1, "0 -20 600 820", "820"},
    {"ThreeNumbersAreNoViewBox", {"0 0 600", "800"}, "20", 1, "0 0 600", "800"},
    {"FiveNumbersAreNoViewBox", {"0 0 600 800 1", "800"}, "20", 1, "0 0 600 800 1", "800"},
    {"NoViewBox", {std::nullopt, "800"}, "20", 1, "absent", "800"},
    // A box without height shows nothing and cannot scale the height.
    {"ZeroHeightViewBoxStays", {"0 0 600 0", "800"}, "20", 1, "0 0 600 0", "800"},
};

class InitialAnnotationsViewBoxTest : public ::testing::TestWithParam<ViewBoxCase> {};

TEST_P(InitialAnnotationsViewBoxTest, GrowsUpwardsToTakeInTheAnnotations) {
    const ViewBoxCase& c = GetParam();
    Initial initial;
    initial.y = c.initialY;
    SvgNodePtr root = drawing(c.root, {initial});
    // Only the number of annotations matters here, so every one carries the same text.
    std::vector<std::string> annotations(c.annotationCount, "Hymnus");
    InitialAnnotations::apply(*root, settings(annotations));
    EXPECT_EQ(attribute(*root, "viewBox"), c.expectedViewBox);
    EXPECT_EQ(attribute(*root, "height"), c.expectedHeight);
    // The width is never touched, only the top edge and the height.
    EXPECT_EQ(attribute(*root, "width"), "600");
}

// The case's name becomes the test's name, so a failure reports which row broke.
INSTANTIATE_TEST_SUITE_P(Cases, InitialAnnotationsViewBoxTest, ::testing::ValuesIn(viewBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InitialAnnotationsTest, StackedAnnotationsGoFirstInTheRoot) {
    Initial initial;
    initial.y = "80";
    SvgNodePtr root = drawing({}, {initial});
    InitialAnnotations::apply(*root, settings({"Hymnus", "II"}));

    // Two annotations plus the single line group make three children.
    ASSERT_EQ(root->children.size(), 3u);
    // The last annotation was inserted last, so it comes first; the drawing's
    // own group stays last.
    const SvgNode& lower = *root->children[0];
    const SvgNode& upper = *root->children[1];
    EXPECT_EQ(root->children[2]->name, "g");
    EXPECT_EQ(lower.text, "II");
    EXPECT_EQ(upper.text, "Hymnus");

    // Cap top 80 - 45 = 35: the lower baseline at 65, the upper 16 above it,
    // both centred on the letter starting at 50 and 40 wide.
    const std::vector<SvgNode::Attribute> expected = {
        {"x", "70"},
        {"y", "65"},
        {"text-anchor", "middle"},
        {"font-family", "Palatino, serif"},
        {"font-size", "11"},
        {"fill", "#cc0000"},
        {"style", "fill: #cc0000;"},
        {"class", "annotation"},
    };
    EXPECT_EQ(lower.attributes, expected);
    // The upper annotation sits one 16-step above the lower one: 65 - 16 = 49.
    EXPECT_EQ(attribute(upper, "y"), "49");
    EXPECT_EQ(attribute(upper, "x"), "70");
    EXPECT_EQ(lower.name, "text");
}

// The annotations centre on the letter. With x 50 and width 40, "start" gives 50 + 20, "end" gives
// 50 - 20, and "middle" keeps 50. A missing anchor counts as "start".
TEST(InitialAnnotationsTest, CentreFollowsTheInitialsAnchor) {
    struct AnchorCase {
        std::optional<std::string> anchor;
        const char* expectedX;
    };
    const AnchorCase cases[] = {
        {"middle", "50"}, {"start", "70"}, {"end", "30"}, {std::nullopt, "70"}};
    for (const AnchorCase& c : cases) {
        Initial initial;
        initial.anchor = c.anchor;
        SvgNodePtr root = drawing({}, {initial});
        InitialAnnotations::apply(*root, settings({"Hymnus"}));
        // The first child is the inserted annotation, since annotations go before the line group.
        EXPECT_EQ(attribute(*root->children[0], "x"), c.expectedX) << c.anchor.value_or("none");
    }
}

// A missing x is read as 0, giving 0 + 20 = 20. A missing y gives a cap top of -45 and a baseline
// of -45 + 30 = -15. The box starts at -100, so the top -26 needs no growth and only the positions
// are checked.
TEST(InitialAnnotationsTest, MissingPositionCountsAsZero) {
    Initial initial;
    initial.x = std::nullopt;
    initial.y = std::nullopt;
    SvgNodePtr root = drawing({"0 -100 600 900", "900"}, {initial});
    InitialAnnotations::apply(*root, settings({"Hymnus"}));
    EXPECT_EQ(attribute(*root->children[0], "x"), "20");
    EXPECT_EQ(attribute(*root->children[0], "y"), "-15");
}

// The second initial stands at 300. An annotation x of 70 therefore shows it was placed from the
// first initial only.
TEST(InitialAnnotationsTest, OnlyTheFirstInitialCarriesAnnotations) {
    Initial second;
    second.x = "300";
    SvgNodePtr root = drawing({}, {Initial{}, second});
    InitialAnnotations::apply(*root, settings({"Hymnus"}));
    ASSERT_EQ(root->findAll("text", "annotation").size(), 1u);
    EXPECT_EQ(attribute(*root->children[0], "x"), "70");
}

// Both an empty annotation list and a drawing with no initial leave the children and the viewBox
// as they were.
TEST(InitialAnnotationsTest, NothingToPlaceLeavesTheTreeAlone) {
    SvgNodePtr withoutAnnotations = drawing({"0 0 600 800", "800"});
    InitialAnnotations::apply(*withoutAnnotations, settings({}));
    EXPECT_EQ(withoutAnnotations->children.size(), 1u);

    SvgNodePtr withoutInitial = drawing({"0 0 600 800", "800"}, {});
    InitialAnnotations::apply(*withoutInitial, settings({"Hymnus"}));
    EXPECT_EQ(withoutInitial->children.size(), 1u);
    EXPECT_EQ(attribute(*withoutInitial, "viewBox"), "0 0 600 800");
}

struct ColourCase {
    const char* initialColor;
    const char* neumeColor;
    const char* expected;
};

// Black or white initials take the neume colour, so black shows white when the neumes are white. A
// blue initial keeps its own colour against either neume colour.
TEST(InitialAnnotationsTest, InitialColourGivesWayToTheNeumeColourOnlyForBlackOrWhite) {
    const ColourCase cases[] = {
        {"#000000", "#ffffff", "#ffffff"}, // black in dark mode shows white
        {"#ffffff", "#000000", "#000000"}, {"#000000", "#000000", "#000000"},
        {"#0000ff", "#ffffff", "#0000ff"}, {"#0000ff", "#000000", "#0000ff"},
    };
    for (const ColourCase& c : cases) {
        // Every initial takes the colour, with annotations or without.
        for (bool annotated : {false, true}) {
            // Two initials check that the colour reaches every initial, not just the one carrying
            // annotations.
            SvgNodePtr root = drawing({}, {Initial{}, Initial{}});
            Settings s = settings(annotated ? std::vector<std::string>{"Hymnus"}
                                            : std::vector<std::string>{});
            s.initialColor = c.initialColor;
            s.neumeColor = c.neumeColor;
            InitialAnnotations::apply(*root, s);
            for (SvgNode* initial : root->findAll("text", "dropCap")) {
                EXPECT_EQ(attribute(*initial, "fill"), c.expected) << c.initialColor;
                // The colour is written twice, as the fill attribute and as a fill declaration in
                // the style.
                EXPECT_EQ(attribute(*initial, "style"), std::string("fill: ") + c.expected + ";");
            }
        }
    }
}

// Every existing fill declaration is removed, whatever its case or spacing around the colon. The
// new fill takes the place of the first one removed, or is appended when there was none. A style
// without a trailing ";" gets one before the fill is added.
TEST(InitialAnnotationsTest, StyleFillIsMergedIntoWhatTheStyleHolds) {
    struct StyleCase {
        std::optional<std::string> style;
        const char* expected;
    };
    const StyleCase cases[] = {
        {std::nullopt, "fill: #0000ff;"},
        {"", "fill: #0000ff;"},
        {"font-size: 60;", "font-size: 60;fill: #0000ff;"},
        {"font-weight: bold", "font-weight: bold;fill: #0000ff;"},
        {"fill: red; font-size: 60;", "fill: #0000ff;font-size: 60;"},
        {"font-size: 60;FILL:red;fill : green;", "font-size: 60;fill: #0000ff;"},
        {"fill:red;font-size: 60;fill: green", "fill: #0000ff;font-size: 60;"},
    };
    for (const StyleCase& c : cases) {
        Initial initial;
        initial.style = c.style;
        SvgNodePtr root = drawing({}, {initial});
        Settings s = settings({});
        s.initialColor = "#0000ff";
        InitialAnnotations::apply(*root, s);
        // With no annotations there is nothing inserted, so the initial is looked up by class
        // rather than by position.
        EXPECT_EQ(attribute(*root->findAll("text", "dropCap")[0], "style"), c.expected)
            << c.style.value_or("absent");
    }
}

} // namespace
} // namespace neumora
