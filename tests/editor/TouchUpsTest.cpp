/*
 * Runs the preview's touch-ups on the engine's real drawing of the sample hymn, in the order the
 * preview applies them: double-bar spacing, staff-line colours, then initial annotations. The
 * checks are written against values read from the drawing before the touch-ups. The initial's y,
 * the root's height and the engine's initial size are each taken from the drawing rather than
 * assumed.
 */
#include "ColorCorrection.h"
#include "DoubleBarSpacing.h"
#include "Engine.h"
#include "InitialAnnotations.h"
#include "PreviewContext.h"
#include "SvgNumber.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace neumora {
namespace {

std::string attribute(const SvgNode& node, const char* name) {
    const std::string* value = node.getAttribute(name);
    return value ? *value : "absent";
}

// The touch-ups in the order the preview applies them, on the engine's own
// drawing of the sample hymn.
TEST(TouchUpsTest, EngineDrawingOfTheSampleHymn) {
    auto ctxt = testing::makePreviewContext();
    ChantDrawing::Result drawn = ChantDrawing::create(*ctxt, testing::sampleHymn(), 600);
    ASSERT_TRUE(drawn.root);
    SvgNode& root = *drawn.root;
    // The initial's node is kept by pointer and stays valid when annotations are inserted beside
    // the line group.
    const std::vector<SvgNode*> initials = root.findAll("text", "dropCap");
    ASSERT_EQ(initials.size(), 1u);
    const SvgNode& initial = *initials[0];
    const double y = SvgNumber::read(initial, "y");
    const double viewBoxHeight = SvgNumber::read(root, "height");

    DoubleBarSpacing::adjustDoubleBarSpacing(root);
    ColorCorrection::forceStaffLineColors(root, "#336699", "#ffffff");
    InitialAnnotations::Settings settings;
    settings.annotations = {"Hymnus", "II"};
    settings.font = "Palatino, serif";
    settings.rubricColor = "#cc0000";
    settings.initialColor = "#0000ff";
    settings.neumeColor = "#ffffff";
    // Width and size come from the engine's own result, so the annotation placement follows the
    // real initial.
    settings.initialWidth = drawn.initialWidth;
    settings.initialSize = drawn.initialSize;
    InitialAnnotations::apply(root, settings);

    EXPECT_EQ(attribute(initial, "fill"), "#0000ff");
    EXPECT_NE(attribute(initial, "style").find("fill: #0000ff;"), std::string::npos);

    // Both annotations stand before the drawing's group, centred on the
    // initial, which the engine anchors at its middle.
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0]->text, "II");
    EXPECT_EQ(root.children[1]->text, "Hymnus");
    EXPECT_EQ(root.children[2]->name, "g");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(attribute(*root.children[i], "class"), "annotation");
        // The annotations' x equals the initial's x because this initial is middle-anchored.
        EXPECT_EQ(attribute(*root.children[i], "x"), attribute(initial, "x"));
    }
    // The cap top is y minus three quarters of the initial's size. The first annotation sits 30
    // below it.
    const double capTop = y - drawn.initialSize * 0.75;
    EXPECT_EQ(SvgNumber::read(*root.children[0], "y"), capTop + 30);

    // The view box reaches 10 above the upper annotation when it did not
    // already, keeping its bottom.
    const double top = capTop + 30 - 16 - 11;
    std::istringstream viewBox(attribute(root, "viewBox"));
    double viewBoxX = 0, newTop = 0;
    viewBox >> viewBoxX >> newTop;
    EXPECT_EQ(viewBoxX, 0);
    // Only a negative top moves the box. It then starts 10 above the top and the height grows,
    // while otherwise it stays at 0.
    if (top < 0) {
        EXPECT_EQ(newTop, top - 10);
        EXPECT_GT(SvgNumber::read(root, "height"), viewBoxHeight);
    } else {
        EXPECT_EQ(newTop, 0);
    }

    // Every double bar ends 3 apart.
    int doubleBars = 0;
    for (SvgNode* group : root.findAll("g")) {
        std::vector<SvgNode*> bars;
        for (auto& child : group->children)
            if (child->name == "rect" && attribute(*child, "class") == "dividerLine" &&
                SvgNumber::read(*child, "height") >= 28)
                bars.push_back(child.get());
        if (bars.size() != 2) continue;
        ++doubleBars;
        EXPECT_EQ(SvgNumber::read(*bars[1], "x") - SvgNumber::read(*bars[0], "x"), 3);
    }
    // The sample hymn must hold at least one double bar, so the spacing check is not vacuous.
    EXPECT_GT(doubleBars, 0);
    for (SvgNode* line : root.findAll("line", "staffLine"))
        EXPECT_EQ(attribute(*line, "stroke"), "#336699");
}

} // namespace
} // namespace neumora
