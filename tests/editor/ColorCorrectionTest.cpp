/*
 * Checks that forceStaffLineColors walks a nested SVG tree and recolours elements by name and
 * class. Staff lines and divider bars take the staff colour, every path takes the neume colour as
 * both fill and stroke, and ledger lines and episema rects keep their colours.
 */
#include "ColorCorrection.h"
#include "drawing/SvgNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace neumora {
namespace {

// Maps a missing attribute to "absent", so that absence can be compared like any value.
std::string attribute(const SvgNode& node, const char* name) {
    const std::string* value = node.getAttribute(name);
    return value ? *value : "absent";
}

TEST(ColorCorrectionTest, StaffInStaffColourAndEveryPathInNeumeColour) {
    std::vector<SvgNodePtr> inner;
    inner.push_back(createNode("path", {{"d", "M0 0"}, {"fill", "#000"}}));
    inner.push_back(createNode("rect", {{"class", "dividerLine"}, {"fill", "#000"}}));
    std::vector<SvgNodePtr> line;
    line.push_back(createNode("line", {{"class", "staffLine"}, {"stroke", "#000"}}));
    line.push_back(createNode("line", {{"class", "ledgerLine"}, {"stroke", "#000"}}));
    line.push_back(createNode("rect", {{"class", "episema"}, {"fill", "#000"}}));
    line.push_back(createNode("path", {{"d", "M1 1"}}));
    line.push_back(createNode("g", {}, std::move(inner)));
    std::vector<SvgNodePtr> group;
    group.push_back(createNode("g", {}, std::move(line)));
    SvgNodePtr root = createNode("svg", {}, std::move(group));

    // The staff colour is passed first and the neume colour second.
    ColorCorrection::forceStaffLineColors(*root, "#336699", "#ffffff");

    const auto lines = root->findAll("line");
    EXPECT_EQ(attribute(*lines[0], "stroke"), "#336699");
    // Ledger lines stay at #000 like the episema rect below, while the divider rect gets the staff
    // fill but no stroke.
    EXPECT_EQ(attribute(*lines[1], "stroke"), "#000");
    const auto rects = root->findAll("rect");
    EXPECT_EQ(attribute(*rects[0], "fill"), "#000");
    EXPECT_EQ(attribute(*rects[1], "fill"), "#336699");
    EXPECT_EQ(attribute(*rects[1], "stroke"), "absent");
    // This includes the path nested two groups down, and the one that had no fill or stroke
    // before.
    for (SvgNode* path : root->findAll("path")) {
        EXPECT_EQ(attribute(*path, "fill"), "#ffffff");
        EXPECT_EQ(attribute(*path, "stroke"), "#ffffff");
    }
    // The fill replaces the old value where it stood.
    EXPECT_EQ(rects[1]->attributes[1].first, "fill");
}

} // namespace
} // namespace neumora
