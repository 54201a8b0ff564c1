/*
 * Tests the dividers: each bar kind lays out one or two rectangles as wide as dividerLineWeight,
 * spanning a range of staff positions, with the divider's origin at the middle of its width. The
 * bars are written to SVG as rects carrying the source index, and the virgula, a glyph rather than
 * a bar, is a divider that leaves accidentals in force.
 */
#include "PreviewContext.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Dividers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace neumora;

namespace {

// One expected stroke: its x within the divider and the lowest and highest staff positions it
// covers.
struct Bar {
    double x;
    int from, to; // staff positions, bottom to top
};

} // namespace

TEST(Divider, BarsSpanTheirStaffPositions) {
    auto ctxt = neumora::testing::makePreviewContext();
    const double si = ctxt->staffInterval;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Divider>()> make;
        std::vector<Bar> bars;
    };
    // The double bar's second stroke: 2 x intraNeumeSpacing (8) - dividerLineWeight (1).
    const Case cases[] = {
        {"quarter", [] { return std::make_unique<QuarterBar>(); }, {{0, 2, 4}}},
        {"half", [] { return std::make_unique<HalfBar>(); }, {{0, -2, 2}}},
        {"full", [] { return std::make_unique<FullBar>(); }, {{0, -3, 3}}},
        {"double", [] { return std::make_unique<DoubleBar>(); }, {{0, -3, 3}, {15, -3, 3}}},
        {"dominican 1", [] { return std::make_unique<DominicanBar>(1); }, {{0, -3, 0}}},
        {"dominican 2", [] { return std::make_unique<DominicanBar>(2); }, {{0, -4, -1}}},
        {"dominican 3", [] { return std::make_unique<DominicanBar>(3); }, {{0, -1, 2}}},
        {"dominican 4", [] { return std::make_unique<DominicanBar>(4); }, {{0, -2, 1}}},
        {"dominican 5", [] { return std::make_unique<DominicanBar>(5); }, {{0, 1, 4}}},
        {"dominican 6", [] { return std::make_unique<DominicanBar>(6); }, {{0, 0, 3}}},
    };
    for (const auto& c : cases) {
        auto divider = c.make();
        divider->performLayout(*ctxt);
        ASSERT_EQ(divider->visualizers.size(), c.bars.size()) << c.name;
        for (size_t i = 0; i < c.bars.size(); ++i) {
            const Rect& bar = divider->visualizers[i]->bounds;
            EXPECT_DOUBLE_EQ(bar.x, c.bars[i].x) << c.name;
            EXPECT_DOUBLE_EQ(bar.width, ctxt->dividerLineWeight) << c.name;
            // The stroke's top is its higher position and its bottom the lower, each negated and
            // scaled: the full bar's −3 to 3 at a staff interval of 7 spans y −21 to 21.
            EXPECT_DOUBLE_EQ(bar.y, -c.bars[i].to * si) << c.name;
            EXPECT_DOUBLE_EQ(bar.bottom(), -c.bars[i].from * si) << c.name;
        }
        EXPECT_DOUBLE_EQ(divider->bounds.x, 0) << c.name;
        // Half the width puts the divider's reference point at its centre.
        EXPECT_DOUBLE_EQ(divider->origin.x, divider->bounds.width / 2) << c.name;
        EXPECT_TRUE(divider->isDivider());
        EXPECT_TRUE(divider->resetsAccidentals());
        EXPECT_FALSE(divider->needsLayout);
    }
}

TEST(Divider, BarsAreWrittenAsRectsOfTheDivider) {
    auto ctxt = neumora::testing::makePreviewContext();
    DoubleBar bar;
    bar.sourceIndex = 42;
    bar.performLayout(*ctxt);
    auto node = bar.createSvgNode(*ctxt);
    auto rects = node->findAll("rect", "dividerLine");
    ASSERT_EQ(rects.size(), 2u);
    for (auto* rect : rects)
        EXPECT_EQ(*rect->getAttribute("source-index"), "42");
    // The double bar's second stroke is written with the x of 15 it was laid out at.
    EXPECT_EQ(*rects[1]->getAttribute("x"), "15");
}

TEST(Divider, VirgulaIsAGlyphOnTheTopLineAndKeepsAccidentals) {
    auto ctxt = neumora::testing::makePreviewContext();
    Virgula virgula;
    virgula.performLayout(*ctxt);
    ASSERT_EQ(virgula.visualizers.size(), 1u);
    const auto& glyph = *static_cast<const GlyphVisualizer*>(virgula.visualizers[0]);
    EXPECT_EQ(glyph.glyphCode, GlyphCode::Virgula);
    // The glyph's baseline sits three staff positions up, on the top line.
    EXPECT_DOUBLE_EQ(glyph.bounds.y + glyph.origin.y, -3 * ctxt->staffInterval);
    EXPECT_DOUBLE_EQ(virgula.origin.x, virgula.bounds.width / 2);
    EXPECT_TRUE(virgula.isDivider());
    EXPECT_FALSE(virgula.resetsAccidentals());
}
