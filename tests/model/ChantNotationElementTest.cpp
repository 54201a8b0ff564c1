/*
 * Tests single notation elements, using TextOnly and ChantLineBreak as concrete cases. It checks
 * that a trailing space becomes a number from the context during performLayout, that bounds are
 * the union of the visualizers that count, that finishLayout moves lyrics and resets bounds.x, and
 * what SVG an element writes.
 */
#include "PreviewContext.h"
#include "drawing/SvgWriter.h"
#include "model/ChantLineBreak.h"
#include "model/Lyric.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

using namespace neumora;

// The context's unit here is 8: the default is 2.5 units, an accidental 2, a multiple of 1 gives
// 8, and fixed(0) gives 0.
TEST(ChantNotationElement, TrailingSpaceBecomesANumberFromTheContextAtLayout) {
    auto ctxt = neumora::testing::makePreviewContext();
    struct Case {
        TrailingSpace space;
        double expected;
    } cases[] = {
        {DefaultTrailingSpace, 8 * 2.5},
        {TrailingSpaceForAccidental, 8 * 2},
        {TrailingSpaceMultiple(1), 8},
        {TrailingSpace::fixed(0), 0},
    };
    for (const auto& c : cases) {
        TextOnly element(0, 0);
        element.trailingSpace = c.space;
        element.performLayout(*ctxt);
        EXPECT_DOUBLE_EQ(element.calculatedTrailingSpace, c.expected);
    }
    EXPECT_TRUE(DefaultTrailingSpace.isDefault());
    // Only DefaultTrailingSpace counts as the default, even against a multiple of the same size.
    EXPECT_FALSE(TrailingSpaceMultiple(2.5).isDefault());
}

// A visualizer that ignores bounds is still kept but leaves bounds empty. Then b spans x 2..6, y
// −3..1 and c spans x −1..1, y 0..6, so the union is (−1, −3, 7, 9).
TEST(ChantNotationElement, BoundsGrowFromVisualizersExceptThoseThatIgnoreThem) {
    TextOnly element(0, 0);
    auto a = std::make_unique<ChantLayoutElement>();
    a->ignoreBounds = true;
    a->bounds = Rect(0, 0, 5, 5);
    element.addVisualizer(a.get());
    EXPECT_TRUE(element.bounds.isEmpty());
    EXPECT_EQ(element.visualizers.size(), 1u);

    ChantLayoutElement b, c;
    b.bounds = Rect(2, -3, 4, 4);
    c.bounds = Rect(-1, 0, 2, 6);
    element.addVisualizer(&b);
    element.addVisualizer(&c);
    EXPECT_TRUE(element.bounds.equals(Rect(-1, -3, 7, 9)));
}

// finishLayout sets the lyric's x to the element origin minus the lyric origin, 4.5 − 6 = −1.5,
// and resets the element's bounds.x from 7 to 0.
TEST(ChantNotationElement, PlacesLyricsSoTheirCentreFallsOnTheOrigin) {
    auto ctxt = neumora::testing::makePreviewContext();
    TextOnly element(0, 0);
    element.lyrics.push_back(
        std::make_unique<Lyric>(*ctxt, u"Do", LyricType::SingleSyllable, &element, 0));
    element.origin.x = 4.5;
    element.lyrics[0]->origin.x = 6;
    element.bounds = Rect(7, 0, 10, 10);
    element.finishLayout(*ctxt);
    EXPECT_EQ(element.bounds.x, 0);
    EXPECT_DOUBLE_EQ(element.lyrics[0]->bounds.x, -1.5);
}

// The group's transform comes from bounds.x, and the use carries source-index 3, the first
// constructor argument.
TEST(ChantNotationElement, WritesAGroupNamedAfterItsClass) {
    auto ctxt = neumora::testing::makePreviewContext();
    TextOnly textOnly(3, 0);
    textOnly.performLayout(*ctxt);
    textOnly.bounds.x = 12.5;
    EXPECT_EQ(SvgWriter::serialize(*textOnly.createSvgNode(*ctxt)),
              "<g xmlns=\"http://www.w3.org/2000/svg\" class=\"ChantNotationElement TextOnly\" "
              "transform=\"translate(12.5,0)\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
              "<g class=\"Notations\"><use xlink:href=\"#None\" class=\"\" "
              "source-index=\"3\" x=\"0\" y=\"0\"/></g></g>");

    // A line break lays out to an empty rect at the origin but still reports needsLayout.
    ChantLineBreak lineBreak(true);
    lineBreak.performLayout(*ctxt);
    EXPECT_TRUE(lineBreak.bounds.equals(Rect(0, 0, 0, 0)));
    EXPECT_TRUE(lineBreak.needsLayout);
    auto node = lineBreak.createSvgNode(*ctxt);
    EXPECT_TRUE(node->children.empty()); // no visualizers, no Notations group
}
