/*
 * Tests the title block above the score and the annotation lines: which texts exist, how heights
 * stack texts and their paddings, how the title's alignment and style prefix show in the SVG, and
 * how a replacement left text and wrapping change the layout. A Titles is built from a TitleTexts
 * value, laid out with layoutTitles at a width, which returns the height, and then written with
 * createSvgNode. Expected numbers follow from the fixed measurer's rules stated below the
 * includes.
 */
#include "model/Titles.h"
#include "model/Annotations.h"

#include "PreviewContext.h"
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace neumora;
using neumora::testing::makePreviewContext;

// With the fixed measurer a one-line text is one font size high, its first
// baseline 0.75 font sizes below its top, and each character advances half
// a font size. Sizes at base 16: supertitle 18.67, title 24, subtitle 16,
// left and right texts 14.4, annotations 10.67.

namespace {

// A missing attribute reads as "(absent)", so a test can compare absence like any other value.
std::string attribute(const SvgNode& node, const char* name) {
    const std::string* value = node.getAttribute(name);
    return value ? *value : "(absent)";
}

std::vector<std::string> classesOf(const SvgNode& group) {
    std::vector<std::string> classes;
    for (const auto& child : group.children)
        classes.push_back(attribute(*child, "class"));
    return classes;
}

} // namespace

TEST(Titles, WithoutTextsTheGroupIsEmptyAndTakesNoHeight) {
    auto ctxt = makePreviewContext();
    // An empty text counts as no text.
    Titles titles(*ctxt, {.supertitle = u"", .title = u"", .textLeft = u""});
    EXPECT_FALSE(titles.hasSupertitle() || titles.hasTitle() || titles.hasSubtitle() ||
                 titles.hasTextLeft() || titles.hasTextRight());
    EXPECT_EQ(titles.layoutTitles(*ctxt, 500), 0);

    SvgNodePtr group = titles.createSvgNode(*ctxt);
    EXPECT_EQ(group->name, "g");
    EXPECT_EQ(attribute(*group, "class"), "Titles");
    EXPECT_TRUE(group->children.empty());
}

// A lone title is 24 high plus its padding of 8, a third of its size, with its baseline at 0.75 ×
// 24 = 18. A subtitle adds its own third, 16/3, above and below; the left and right texts share
// one line and add 14.4 and a fifth of it, 2.88, below.
TEST(Titles, HeightStacksTextsAndPaddings) {
    const double super = 16.0 * 7 / 6;
    const double superPadding = super / 3;
    struct Case {
        const char* name;
        TitleTexts texts;
        double height;
        double titleBaseline; // NaN without a title
    };
    // NaN only marks a case without a title; it is never compared, since hasTitle is false there.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"title", {.title = u"Gloria"}, 24 + 8, 18},
        // Between two centred texts lies the padding of both.
        {"supertitle and title",
         {.supertitle = u"Hymnus", .title = u"Gloria"},
         super + superPadding + 8 + 24 + 8,
         super + superPadding + 8 + 18},
        {"title and subtitle",
         {.title = u"Gloria", .subtitle = u"in excelsis"},
         32 + 16.0 / 3 + 16 + 16.0 / 3,
         18},
        {"left text", {.textLeft = u"Mode I"}, 14.4 + 2.88, none},
        {"left and right under a title",
         {.title = u"Gloria", .textLeft = u"Mode I", .textRight = u"Liber p. 12"},
         32 + 14.4 + 2.88,
         18},
        {"right text alone", {.textRight = u"p. 12"}, 14.4 + 2.88, none},
    };
    auto ctxt = makePreviewContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Titles titles(*ctxt, c.texts);
        EXPECT_DOUBLE_EQ(titles.layoutTitles(*ctxt, 1000), c.height);
        if (titles.hasTitle()) {
            EXPECT_DOUBLE_EQ(titles.title->bounds.y, c.titleBaseline);
        }
        // The left and right texts share one baseline below the centred ones.
        if (titles.hasTextLeft() && titles.hasTextRight()) {
            EXPECT_EQ(titles.textLeft->bounds.y, titles.textRight->bounds.y);
        }
    }
}

TEST(Titles, PaddingFollowsTheStyle) {
    struct Case {
        std::optional<double> stylePadding;
        double title;
        double leftRight;
    };
    // A style padding of 2 doubles the defaults, 8 to 16 and 2.88 to 5.76.
    const Case cases[] = {
        {std::nullopt, 8, 2.88},
        {0, 8, 2.88}, // zero counts as absent
        {std::numeric_limits<double>::quiet_NaN(), 8, 2.88},
        {2, 16, 5.76},
    };
    auto ctxt = makePreviewContext();
    Title title(*ctxt, u"Gloria");
    TextLeftRight left(*ctxt, u"Mode I", TextLeftRight::Side::Left);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stylePadding.value_or(-1));
        // The title and left text are built once before the loop, so each pass changes only the
        // context's style, which padding reads at the call.
        ctxt->textStyle(TextType::title).padding = c.stylePadding;
        ctxt->textStyle(TextType::leftRight).padding = c.stylePadding;
        EXPECT_DOUBLE_EQ(title.padding(*ctxt), c.title);
        EXPECT_DOUBLE_EQ(left.padding(*ctxt), c.leftRight);
    }
    // Read live: a new base size shows without remaking the text.
    ctxt->textStyle(TextType::title).padding.reset();
    ctxt->setFont(ChantContext::defaultFont, 20);
    // At base 20 the title is 30, and its padding a third of that, 10.
    EXPECT_EQ(title.padding(*ctxt), 10);
}

TEST(Titles, AlignmentPlacesTheCentredTexts) {
    struct Case {
        std::optional<std::string> alignment;
        const char* anchor;
        const char* x;
    };
    // With a width of 400 the middle is 200; justify is placed like center.
    const Case cases[] = {
        {std::nullopt, "middle", "200"}, {"center", "middle", "200"},  {"left", "start", "0"},
        {"right", "end", "400"},         {"justify", "middle", "200"},
    };
    auto ctxt = makePreviewContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment.value_or("(absent)"));
        ctxt->textStyle(TextType::title).alignment = c.alignment;
        Titles titles(*ctxt, {.title = u"Gloria", .textLeft = u"Mode I", .textRight = u"p. 12"});
        titles.layoutTitles(*ctxt, 400);
        SvgNodePtr group = titles.createSvgNode(*ctxt);
        ASSERT_EQ(group->children.size(), 3u);
        const SvgNode& title = *group->children[0];
        EXPECT_EQ(attribute(title, "text-anchor"), c.anchor);
        EXPECT_EQ(attribute(title, "x"), c.x);
        EXPECT_EQ(attribute(title, "y"), "18");
        // The left and right texts keep their edges whatever the alignment.
        EXPECT_EQ(attribute(*group->children[1], "text-anchor"), "start");
        EXPECT_EQ(attribute(*group->children[1], "x"), "0");
        EXPECT_EQ(attribute(*group->children[2], "text-anchor"), "end");
        EXPECT_EQ(attribute(*group->children[2], "x"), "400");
    }
}

TEST(Titles, WritesTheTextsInOrderWithTheReplacementLeftText) {
    auto ctxt = makePreviewContext();
    ctxt->textStyle(TextType::title).prefix = u"<b>";
    // Given in order, the texts are supertitle, title, subtitle, left text and right text, as the
    // class order written below shows.
    Titles titles(*ctxt, {u"Hymnus", u"Gloria", u"in excelsis", u"Mode I", u"p. 12"});
    EXPECT_EQ(titles.textLeft->headerKey, "text-left");
    EXPECT_EQ(titles.textRight->headerKey, "text-right");
    // The style's prefix is read as markup in front of the text.
    ASSERT_EQ(titles.title->spans.size(), 1u);
    EXPECT_EQ(titles.title->text, u"Gloria");
    // The "<b>" prefix becomes a bold span property instead of appearing in the text.
    EXPECT_NE(titles.title->spans[0].properties.get("font-weight"), nullptr);

    const double height = titles.layoutTitles(*ctxt, 600);
    EXPECT_EQ(classesOf(*titles.createSvgNode(*ctxt)),
              (std::vector<std::string>{"supertitle", "title", "subtitle", "textLeft textLeftRight",
                                        "textRight textLeftRight"}));

    // A two-line replacement is laid out and written instead of the left text.
    TextLeftRight replacement(*ctxt, u"Hymnus<br>Mode VIII", TextLeftRight::Side::Left);
    titles.textLeftReplacement = &replacement;
    // The replacement's second line adds one left-text line of 14.4 to the height.
    EXPECT_DOUBLE_EQ(titles.layoutTitles(*ctxt, 600), height + 14.4);
    SvgNodePtr group = titles.createSvgNode(*ctxt);
    ASSERT_EQ(group->children.size(), 5u);
    EXPECT_EQ(group->children[3]->children.size(), 2u);
    // The replacement's own laid-out y, not the left text's, is written as the node's y.
    EXPECT_EQ(attribute(*group->children[3], "y"), formatNumber(replacement.bounds.y));

    // Setting a text to empty takes it out of the output without laying out again.
    titles.setTitle(*ctxt, u"");
    titles.setSupertitle(*ctxt, u"");
    EXPECT_FALSE(titles.hasTitle());
    EXPECT_EQ(classesOf(*titles.createSvgNode(*ctxt)),
              (std::vector<std::string>{"subtitle", "textLeft textLeftRight",
                                        "textRight textLeftRight"}));
}

TEST(Titles, OnlyTheCentredTextsWrap) {
    auto ctxt = makePreviewContext();
    // 22 characters: the title is 264 wide, the left and right texts 158.4.
    const std::u16string text = u"Gloria in excelsis Deo";
    Titles titles(*ctxt, {.title = text, .textLeft = text, .textRight = text});

    // Two title lines, 24 apart: ink 48 high.
    EXPECT_DOUBLE_EQ(titles.layoutTitles(*ctxt, 150), 48 + 8 + 14.4 + 2.88);
    EXPECT_EQ(titles.title->numLines, 2);
    EXPECT_LE(titles.title->bounds.width, 150);
    EXPECT_EQ(titles.textLeft->numLines, 1);
    // The left text stays one line and 158.4 wide, overflowing the 150 given.
    EXPECT_DOUBLE_EQ(titles.textLeft->bounds.width, 158.4);
    EXPECT_EQ(titles.textRight->numLines, 1);

    // Laying out again at a wider width undoes the wrap.
    EXPECT_DOUBLE_EQ(titles.layoutTitles(*ctxt, 600), 24 + 8 + 14.4 + 2.88);
    EXPECT_EQ(titles.title->numLines, 1);
    // The title's text comes back whole once the wrap is undone.
    EXPECT_EQ(titles.title->text, text);
}

TEST(Annotations, LinesStackAndAreWrittenOneByOne) {
    auto ctxt = makePreviewContext();
    Annotations annotations(*ctxt, {u"Hymnus", u"Mode VIII"});
    ASSERT_EQ(annotations.annotations.size(), 2u);
    const Annotation& first = *annotations.annotations[0];
    const Annotation& second = *annotations.annotations[1];
    // The annotation size is two thirds of 16, and the second baseline lies 1.1 sizes below the
    // first: 1.1 × 10.67 = 11.73.
    EXPECT_EQ(first.fontSize(*ctxt), 10.666666666666666);
    EXPECT_EQ(second.bounds.y - first.bounds.y, 11.733333333333334);
    EXPECT_EQ(annotations.padding, 7); // one staff interval
    EXPECT_DOUBLE_EQ(annotations.bounds.width, second.bounds.width);
    EXPECT_DOUBLE_EQ(annotations.bounds.height, second.bounds.bottom());
    // The group's origin is the first line's baseline, 0.75 × 10.67 = 8.
    EXPECT_DOUBLE_EQ(annotations.origin.y, 8);

    annotations.bounds.x = 30;
    annotations.bounds.y = 100;
    const Rect firstBox = first.bounds;
    std::vector<SvgNodePtr> nodes = annotations.createSvgNodes(*ctxt);
    ASSERT_EQ(nodes.size(), 2u);
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i]->name, "text");
        EXPECT_EQ(attribute(*nodes[i], "class"), "annotation");
        EXPECT_EQ(attribute(*nodes[i], "text-anchor"), "middle");
        EXPECT_EQ(attribute(*nodes[i], "source-index"), "(absent)");
        // Each line is centred on the group's x, and its y is the group's 100 plus the line's own
        // y.
        EXPECT_EQ(attribute(*nodes[i], "x"), "30");
        EXPECT_EQ(attribute(*nodes[i], "y"),
                  formatNumber(100 + annotations.annotations[i]->bounds.y));
    }
    // The lines' boxes stay relative to the group.
    EXPECT_TRUE(first.bounds.equals(firstBox));
}

TEST(Annotations, GroupBaselineIsTheFirstLineWithInk) {
    auto ctxt = makePreviewContext();
    ctxt->textStyle(TextType::annotation).padding = 2;
    Annotations annotations(*ctxt, {u"", u"Hymnus"});
    // The empty first line has no ink, so its origin is 0, yet the group's baseline is still 8,
    // taken from the line that has ink.
    EXPECT_EQ(annotations.annotations[0]->origin.y, 0);
    EXPECT_DOUBLE_EQ(annotations.origin.y, 8);
    // A style padding of 2 doubles the default of one staff interval, 7, to 14.
    EXPECT_EQ(annotations.padding, 14);

    Annotations none(*ctxt, {});
    // With no lines the box is empty and nothing is written.
    EXPECT_TRUE(none.bounds.equals(Rect(0, 0, 0, 0)));
    EXPECT_TRUE(none.createSvgNodes(*ctxt).empty());
}
