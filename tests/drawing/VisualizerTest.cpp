/*
 * Checks the drawing visualizers against exact SVG text and geometry. Every test uses one context
 * with staff interval 7 and glyph scaling 0.07, so the expected numbers can be worked out by hand.
 * Each visualizer is built with the context, which gathers glyph definitions in its defs node. It
 * is then asked for its node through createSvgNode, with or without a source that supplies indices
 * and note data. The fake sources return fixed indices (12 and 3 for a note, 40 and 5 for an
 * element), so the attributes they produce are easy to spot in the expected strings.
 */
#include "drawing/ChantContext.h"
#include "drawing/CurlyBraceVisualizer.h"
#include "drawing/DividerLineVisualizer.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/GlyphVisualizer.h"
#include "drawing/LineaVisualizer.h"
#include "drawing/NeumeLineVisualizer.h"
#include "drawing/RoundBraceVisualizer.h"
#include "drawing/SvgSource.h"
#include "drawing/SvgWriter.h"
#include "drawing/VirgaLineVisualizer.h"

#include <gtest/gtest.h>

using namespace neumora;

namespace {

// The editor's drawing: glyph scaling 0.07, staff interval 7.
struct EditorContext : ChantContext {
    EditorContext() : ChantContext(std::make_shared<FixedTextMeasurer>()) {
        staffInterval = 7;
        glyphScaling = 0.07;
        // Every line weight is 1, so every line rect in the cases below is one unit wide.
        staffLineWeight = dividerLineWeight = neumeLineWeight = 1;
    }
};

struct FakeNote : SvgSource {
    int note;
    bool inNeume;
    FakeNote(int note, bool inNeume) : note(note), inNeume(inNeume) {}
    std::optional<int> getSourceIndex() const override { return 12; }
    std::optional<int> getElementIndex() const override { return 3; }
    // The note index is what the id is built from: index 0 gives "note-1" and 4 gives "note-5", as
    // the cases below expect.
    std::optional<int> getNoteIndex() const override { return note; }
    bool belongsToNeume() const override { return inNeume; }
};

// Supplies only source and element indices, so a glyph drawn for it gets an empty class and no id.
struct FakeElement : SvgSource {
    std::optional<int> getSourceIndex() const override { return 40; }
    std::optional<int> getElementIndex() const override { return 5; }
};

// Serializes through SvgWriter so that tests compare the exact text, attribute order included.
std::string svg(const SvgNodePtr& node) {
    return SvgWriter::serialize(*node);
}

} // namespace

TEST(GlyphVisualizer, UseElementWithAndWithoutScaledDefs) {
    EditorContext ctxt;
    GlyphVisualizer punctum(ctxt, GlyphCode::PunctumQuadratum);
    punctum.bounds.x = 20;
    // Staff position 1 is one interval of 7 above the reference line, hence y=-7 in the expected
    // text, since y grows downward.
    punctum.setStaffPosition(ctxt, 1);
    EXPECT_EQ(svg(punctum.createSvgNode(ctxt)),
              "<use xmlns=\"http://www.w3.org/2000/svg\" xlink:href=\"#PunctumQuadratum\" "
              "class=\"\" x=\"23.5\" y=\"-7\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>");

    // With unscaled defs, the use element's coordinates are divided by the scaling and it carries
    // the scale transform itself: 23.5/0.07 = 335.714... and -7/0.07 = -99.999..., while the def
    // keeps no transform.
    ctxt.setScaleDefs(false);
    auto unscaled = punctum.createSvgNode(ctxt);
    EXPECT_EQ(*unscaled->getAttribute("x"), "335.71428571428567");
    EXPECT_EQ(*unscaled->getAttribute("y"), "-99.99999999999999");
    EXPECT_EQ(*unscaled->getAttribute("transform"), "scale(0.07)");
    EXPECT_EQ(ctxt.defsNode->children[0]->getAttribute("transform"), nullptr);
}

TEST(GlyphVisualizer, ClassesAndIdsFromTheSource) {
    EditorContext ctxt;
    struct Case {
        GlyphCode code;
        const SvgSource* source;
        const char* cls;
        const char* id;
    };
    FakeNote first(0, false), porrectusStart(4, true), porrectusEnd(5, true);
    FakeElement clef;
    const Case cases[] = {
        {GlyphCode::PunctumQuadratum, &first, "note", "note-1"},
        {GlyphCode::Porrectus2, &porrectusStart, "note porrectus porrectus-start", "note-5"},
        {GlyphCode::None, &porrectusEnd, "note porrectus porrectus-end", "note-6"},
        {GlyphCode::DoClef, &clef, "", nullptr},
    };
    for (const auto& c : cases) {
        GlyphVisualizer glyph(ctxt, c.code);
        auto node = glyph.createSvgNode(ctxt, c.source);
        EXPECT_EQ(*node->getAttribute("class"), c.cls);
        if (c.id)
            EXPECT_EQ(*node->getAttribute("id"), c.id);
        else
            EXPECT_EQ(node->getAttribute("id"), nullptr);
        // Attributes keep insertion order, so for notes and plain elements alike the two indices
        // must follow class at positions 2 and 3.
        EXPECT_EQ(node->attributes[2].first, "source-index"); // right after class
        EXPECT_EQ(node->attributes[2].second, c.source == &clef ? "40" : "12");
        EXPECT_EQ(node->attributes[3].first, "element-index");
    }
}

TEST(GlyphVisualizer, NoneGlyphIsAnEmptyGroupDef) {
    EditorContext ctxt;
    GlyphVisualizer none(ctxt, GlyphCode::None);
    EXPECT_EQ(none.bounds.width, 0);
    EXPECT_EQ(none.bounds.height, 0);
    // Building a None glyph still registers exactly one definition, an empty group scaled like any
    // other glyph, while its own bounds stay zero-sized.
    ASSERT_EQ(ctxt.defsNode->children.size(), 1u);
    EXPECT_EQ(svg(ctxt.defsNode->children[0]->clone()),
              "<g xmlns=\"http://www.w3.org/2000/svg\" id=\"None\" class=\"glyph\" "
              "transform=\"scale(0.07)\"><g/></g>");
}

TEST(LineVisualizers, Geometry) {
    EditorContext ctxt;
    // How far a hanging line reaches past its lower note: the punctum height scaled by 0.07, then
    // divided by 2.2.
    const double hang = ctxt.glyphPunctumHeight * 0.07 / 2.2;
    struct Case {
        const char* what;
        Rect expected;
        Rect actual;
    };
    // Expected rects are {x, y, width, height}, with one staff position worth 7, so position 3
    // sits at y=-21. The plain case passes its positions as (-1, 3) and still spans -21 to 7, so
    // their order does not matter.
    const Case cases[] = {
        // A hanging line from a note on a line one step down reaches a whole position lower.
        {"hanging 1 to 0", {0, -7, 1, 14 + hang}, NeumeLineVisualizer(ctxt, 1, 0, true).bounds},
        {"hanging 0 to -1", {0, 0, 1, 7 + hang}, NeumeLineVisualizer(ctxt, 0, -1, true).bounds},
        {"hanging -2 to -3 stays",
         {0, 14, 1, 7 + hang},
         NeumeLineVisualizer(ctxt, -2, -3, true).bounds},
        {"hanging -3 to -4 stays",
         {0, 21, 1, 7 + hang},
         NeumeLineVisualizer(ctxt, -4, -3, true).bounds},
        {"plain 3 to -1", {0, -21, 1, 28}, NeumeLineVisualizer(ctxt, -1, 3, false).bounds},
        {"virga on a line", {0, -7, 1, 2.7 * 7}, VirgaLineVisualizer(ctxt, 1).bounds},
        {"virga in a space", {0, 0, 1, 1.8 * 7}, VirgaLineVisualizer(ctxt, 0).bounds},
        {"full bar", {0, -21, 1, 42}, DividerLineVisualizer(ctxt, 3, -3).bounds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.actual.x, c.expected.x);
        EXPECT_DOUBLE_EQ(c.actual.y, c.expected.y);
        EXPECT_NEAR(c.actual.width, c.expected.width, 1e-9);
        EXPECT_DOUBLE_EQ(c.actual.height, c.expected.height);
    }
}

TEST(LineVisualizers, Svg) {
    EditorContext ctxt;
    ctxt.dividerLineColor = "#333";
    FakeElement bar;
    EXPECT_EQ(svg(DividerLineVisualizer(ctxt, -3, 3, &bar).createSvgNode(ctxt)),
              "<rect xmlns=\"http://www.w3.org/2000/svg\" x=\"0\" y=\"-21\" width=\"1\" "
              "height=\"42\" fill=\"#333\" class=\"dividerLine\" source-index=\"40\" "
              "element-index=\"5\"/>");
    // Without a source, the rect keeps only x, y, width, height, fill and class, six attributes in
    // all.
    EXPECT_EQ(DividerLineVisualizer(ctxt, -3, 3).createSvgNode(ctxt)->attributes.size(), 6u);

    // A virga line in a space is 1.8 intervals tall, 1.8 × 7 = 12.6, and the expected fill is the
    // default #000.
    EXPECT_EQ(svg(VirgaLineVisualizer(ctxt, 0).createSvgNode(ctxt)),
              "<rect xmlns=\"http://www.w3.org/2000/svg\" x=\"0\" y=\"0\" width=\"1\" "
              "height=\"12.6\" fill=\"#000\" class=\"neumeLine\"/>");

    GlyphVisualizer punctum(ctxt, GlyphCode::PunctumQuadratum);
    // The linea is built around the punctum's origin and bounds. It is expected to be 5 + 7 = 12
    // wide, with its origin at 2.5 and its second child at x=11.
    LineaVisualizer linea(ctxt, 0, punctum.origin, punctum.bounds);
    EXPECT_DOUBLE_EQ(linea.bounds.width, 5 + 7);
    EXPECT_DOUBLE_EQ(linea.origin.x, 2.5);
    auto group = linea.createSvgNode(ctxt);
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_TRUE(group->attributes.empty());
    EXPECT_EQ(*group->children[1]->getAttribute("x"), "11");
}

TEST(Braces, PathDataAndSvg) {
    EditorContext ctxt;
    // A round brace from x 10 to 30 at y -28, above the notes: the control points sit at a third
    // and two thirds of the span (13.33 and 26.67) and 10.5 above the ends, written with two
    // decimals.
    RoundBraceVisualizer round(ctxt, 30, 10, -28, true);
    EXPECT_EQ(round.pathData, "M 10.00 -28.00 C 13.33 -38.50 26.67 -38.50 30.00 -28.00");
    EXPECT_EQ(svg(round.createSvgNode(ctxt)),
              "<path xmlns=\"http://www.w3.org/2000/svg\" d=\"M 10.00 -28.00 C 13.33 -38.50 26.67 "
              "-38.50 30.00 -28.00\" stroke=\"#000\" stroke-width=\"1px\" fill=\"none\" "
              "class=\"brace\"/>");
    // Ends given in either order give a path starting at the smaller x. Below the notes, the
    // control points move 10.5 down instead of up.
    EXPECT_EQ(RoundBraceVisualizer(ctxt, 10, 30, 0, false).pathData,
              "M 10.00 0.00 C 13.33 10.50 26.67 10.50 30.00 0.00");

    // A curly brace is two halves, each drawn from one end towards the midpoint x 20, where both
    // meet at y -31.5.
    CurlyBraceVisualizer curly(ctxt, 0, 40, -28, true);
    EXPECT_EQ(curly.pathData, "M 0.00 -28.00 Q 0.00 -30.10 10.00 -29.40 T 20.00 -31.50 "
                              "M 40.00 -28.00 Q 40.00 -30.10 30.00 -29.40 T 20.00 -31.50");

    CurlyBraceVisualizer below(ctxt, 0, 40, 28, false, true);
    EXPECT_EQ(below.accent, nullptr); // never an accent under the notes
    EXPECT_EQ(below.createSvgNode(ctxt)->name, "path");

    // An accent above the notes adds a glyph whose bounds lift the brace above -31.5 and turn its
    // node into a group of path and use. The use carries an empty class and no source attributes.
    CurlyBraceVisualizer accented(ctxt, 0, 40, -28, true, true);
    ASSERT_NE(accented.accent, nullptr);
    EXPECT_LT(accented.bounds.y, -31.5); // grown to hold the accent
    auto group = accented.createSvgNode(ctxt);
    EXPECT_EQ(*group->getAttribute("class"), "accentedBrace");
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(group->children[1]->name, "use");
    EXPECT_EQ(*group->children[1]->getAttribute("class"), "");
    EXPECT_EQ(group->children[1]->getAttribute("source-index"), nullptr);
}
