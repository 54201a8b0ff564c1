/*
 * Tests ChantContext, the settings a drawing reads: default sizes and text styles, and the setters
 * that derive further fields. Plain assignment to a field derives nothing. It also covers the CSS
 * and style node the context writes, the glyph definitions GlyphVisualizer adds to its defs node,
 * and special-character lookup. Every context here measures text with FixedTextMeasurer, so
 * measured widths are predictable.
 */
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/GlyphVisualizer.h"
#include "drawing/SvgWriter.h"

#include <gtest/gtest.h>

using namespace neumora;

namespace {
// Each test builds its own context, so no setting carries over between tests.
ChantContext makeContext() {
    return ChantContext(std::make_shared<FixedTextMeasurer>());
}
} // namespace

TEST(ChantContext, DefaultsOfANewContext) {
    ChantContext ctxt(std::make_shared<FixedTextMeasurer>());
    // 6.25 is 100 times the default glyph scaling of 1/16, matching the first scaling case below.
    EXPECT_EQ(ctxt.staffInterval, 6.25);
    EXPECT_EQ(ctxt.staffLineWeight, 0.8);
    EXPECT_EQ(ctxt.neumeLineWeight, 0.8);
    EXPECT_EQ(ctxt.dividerLineWeight, 0.8);
    EXPECT_EQ(ctxt.episemaLineWeight, 1.0);
    EXPECT_EQ(ctxt.intraNeumeSpacing, 3.125);
    // "-" in the lyric style (14.4px): half the size with the fixed measurer.
    EXPECT_DOUBLE_EQ(ctxt.hyphenWidth, 7.2);
    // The word spacing starts at one hyphen width, a ratio of 1.
    EXPECT_EQ(ctxt.minLyricWordSpacing, ctxt.hyphenWidth);
    EXPECT_EQ(ctxt.textStyle(TextType::lyric).size, 14.4);
    EXPECT_EQ(ctxt.textStyle(TextType::supertitle).size, 18.666666666666668);
    EXPECT_EQ(ctxt.textStyle(TextType::annotation).size, 10.666666666666666);
    EXPECT_EQ(ctxt.textStyle(TextType::al).prefix, u"<i>");
    EXPECT_EQ(ctxt.textStyle(TextType::dropCap).padding, 1);
    EXPECT_FALSE(ctxt.textStyle(TextType::title).alignment.has_value());
    // The choral-sign size follows the staff interval: 1.5 × 6.25 = 9.375.
    EXPECT_EQ(ctxt.textSize(TextType::choralSign), 9.375);
    EXPECT_EQ(ctxt.defaultLanguage->name, "Latin");
    EXPECT_EQ(ctxt.defsNode->children.size(), 0u);
}

TEST(ChantContext, GlyphScalingDerivesLineWeightsAndSpacing) {
    struct Case {
        double scaling, staffInterval, staffLineWeight, episemaLineWeight, intraNeumeSpacing;
    };
    const Case cases[] = {
        {1.0 / 16, 6.25, 0.8, 1.0, 3.125},
        {0.07, 7.000000000000001, 1.0, 1.25, 3.5000000000000004},
        {0.1, 10, 1.4, 1.75, 5},
        {1, 100, 12.6, 15.75, 50},
    };
    for (const auto& c : cases) {
        ChantContext ctxt = makeContext();
        ctxt.setGlyphScaling(c.scaling);
        EXPECT_EQ(ctxt.staffInterval, c.staffInterval);
        EXPECT_EQ(ctxt.staffLineWeight, c.staffLineWeight);
        EXPECT_EQ(ctxt.neumeLineWeight, c.staffLineWeight);
        EXPECT_EQ(ctxt.dividerLineWeight, c.staffLineWeight);
        EXPECT_EQ(ctxt.episemaLineWeight, c.episemaLineWeight);
        EXPECT_EQ(ctxt.intraNeumeSpacing, c.intraNeumeSpacing);
    }
    ChantContext ctxt = makeContext();
    // A staff height of 600 yields scaling 1 and the same line weight as setGlyphScaling(1).
    ctxt.setStaffHeight(600);
    EXPECT_EQ(ctxt.glyphScaling, 1);
    EXPECT_EQ(ctxt.staffLineWeight, 12.6);

    // Assigned fields derive nothing.
    ChantContext assigned = makeContext();
    // Assignment bypasses the setters, so weights and spacing keep their defaults. The choral-sign
    // size is still read from the current staffInterval, giving 1.5 × 7 = 10.5.
    assigned.staffInterval = 7;
    assigned.glyphScaling = 0.07;
    EXPECT_EQ(assigned.staffLineWeight, 0.8);
    EXPECT_EQ(assigned.intraNeumeSpacing, 3.125);
    EXPECT_EQ(assigned.textSize(TextType::choralSign), 10.5);
}

// The setter also writes the fill of the special-character properties and of the "c" style entry.
// Assigning the field leaves both at "#d00".
TEST(ChantContext, RubricColorSetterReachesMarkupAndSigns) {
    ChantContext set = makeContext();
    set.setRubricColor("#a00");
    EXPECT_EQ(set.rubricColor, "#a00");
    EXPECT_EQ(*set.specialCharProperties.get("fill"), "#a00");
    EXPECT_EQ(*set.fontStyleDictionary["c"].get("fill"), "#a00");

    ChantContext assigned = makeContext();
    assigned.rubricColor = "#a00";
    EXPECT_EQ(*assigned.specialCharProperties.get("fill"), "#d00");
    EXPECT_EQ(*assigned.fontStyleDictionary["c"].get("fill"), "#d00");
}

// The size passed to setFont is a base that each style scales: title becomes 1.5 × 20 = 30 and
// annotation 20 × 2/3. Prefixes, paddings and colour stay.
TEST(ChantContext, SetFontKeepsPrefixesAndPaddings) {
    ChantContext ctxt = makeContext();
    ctxt.setFont("'EB Garamond', serif", 20);
    EXPECT_EQ(ctxt.textStyle(TextType::title).size, 30);
    EXPECT_EQ(ctxt.textStyle(TextType::annotation).size, 13.333333333333334);
    EXPECT_EQ(ctxt.textStyle(TextType::translation).prefix, u"<i>");
    EXPECT_EQ(ctxt.textStyle(TextType::annotation).padding, 1);
    EXPECT_EQ(ctxt.textStyle(TextType::lyric).font, "'EB Garamond', serif");
    EXPECT_EQ(ctxt.textStyle(TextType::lyric).color, "#000");
}

// updateHyphenWidth remeasures "-" at the lyric size and keeps the spacing's ratio to it. Doubling
// 14.4 to 28.8 gives a 14.4 hyphen, and a ratio of 2 gives a spacing of 28.8.
TEST(ChantContext, HyphenWidthKeepsTheWordSpacingRatio) {
    ChantContext ctxt = makeContext();
    ctxt.minLyricWordSpacing = 2 * ctxt.hyphenWidth;
    ctxt.textStyle(TextType::lyric).size *= 2;
    ctxt.updateHyphenWidth();
    EXPECT_DOUBLE_EQ(ctxt.hyphenWidth, 14.4);
    EXPECT_DOUBLE_EQ(ctxt.minLyricWordSpacing, 28.8);

    ctxt.minLyricWordSpacing = 0; // a ratio of 0 counts as 1
    ctxt.updateHyphenWidth();
    EXPECT_EQ(ctxt.minLyricWordSpacing, ctxt.hyphenWidth);
}

TEST(ChantContext, StyleSheetHasTenRulesInTableOrder) {
    ChantContext ctxt = makeContext();
    ctxt.staffInterval = 7;
    ctxt.textStyle(TextType::lyric).size = 17;
    std::string css = ctxt.createStyleCss();
    const char* lyricRule = "svg.Cantilex .lyric{fill:#000;font-family:'Palatino Linotype', 'Book "
                            "Antiqua', Palatino, serif;font-size:17px;font-kerning:normal}";
    EXPECT_NE(css.find(lyricRule), std::string::npos);
    EXPECT_NE(css.find(".choralSign{fill:#000;font-family:'Palatino Linotype', 'Book Antiqua', "
                       "Palatino, serif;font-size:10.5px;"),
              std::string::npos);
    const char* order[] = {".supertitle{", ".title{",      ".subtitle{",       ".textLeftRight{",
                           ".annotation{", ".dropCap{",    ".aboveLinesText{", ".choralSign{",
                           ".lyric{",      ".translation{"};
    // Each search starts where the previous selector was found, so a rule out of order fails.
    size_t at = 0;
    for (const char* selector : order) {
        size_t found = css.find(selector, at);
        ASSERT_NE(found, std::string::npos) << selector;
        at = found;
    }
    // rfind at position 0 tests that the serialized node begins with "<style xmlns=".
    EXPECT_EQ(SvgWriter::serialize(*ctxt.createStyleNode()).rfind("<style xmlns=", 0), 0u);
}

// A definition is added only on a glyph's first use, in order of first use, so the second cavum
// adds nothing. With scaled defs each definition carries a scale transform.
TEST(ChantContext, GlyphDefsAreMadeOnceAndRebuiltInOrder) {
    ChantContext ctxt = makeContext();
    ctxt.setGlyphScaling(0.07);
    GlyphVisualizer a(ctxt, GlyphCode::PunctumCavum);
    GlyphVisualizer b(ctxt, GlyphCode::DoClef);
    GlyphVisualizer c(ctxt, GlyphCode::PunctumCavum);
    ASSERT_EQ(ctxt.defsNode->children.size(), 2u);
    const SvgNode& cavum = *ctxt.defsNode->children[0];
    EXPECT_EQ(*cavum.getAttribute("id"), "PunctumCavum");
    EXPECT_EQ(*cavum.getAttribute("transform"), "scale(0.07)");
    ASSERT_EQ(cavum.children.size(), 2u);
    // getAttribute returns null for an absent attribute, which the ternary reads as "".
    EXPECT_EQ(cavum.children[1]->getAttribute("fill") ? *cavum.children[1]->getAttribute("fill")
                                                      : "",
              "#fff");

    ctxt.setScaleDefs(true); // unchanged: nothing rebuilt
    EXPECT_EQ(&cavum, ctxt.defsNode->children[0].get());

    // Switching scaling off rebuilds every definition, in the same order and without transforms.
    ctxt.setScaleDefs(false);
    ASSERT_EQ(ctxt.defsNode->children.size(), 2u);
    EXPECT_EQ(*ctxt.defsNode->children[0]->getAttribute("id"), "PunctumCavum");
    EXPECT_EQ(*ctxt.defsNode->children[1]->getAttribute("id"), "DoClef");
    EXPECT_EQ(ctxt.defsNode->children[0]->getAttribute("transform"), nullptr);

    ctxt.setScaleDefs(true);
    // With scaled defs on, a new glyph scaling rewrites the existing transforms.
    ctxt.setGlyphScaling(0.1);
    EXPECT_EQ(*ctxt.defsNode->children[1]->getAttribute("transform"), "scale(0.1)");
}

// A character without an entry comes back as itself. So does one whose entry is an empty string.
TEST(ChantContext, SpecialCharacters) {
    ChantContext ctxt = makeContext();
    EXPECT_EQ(ctxt.specialCharText(u'℣'), u"℣");
    EXPECT_EQ(ctxt.specialCharText(u'+'), u"†");
    EXPECT_EQ(ctxt.specialCharText(u'x'), u"x");
    ctxt.specialCharMap[u'x'] = u"";
    EXPECT_EQ(ctxt.specialCharText(u'x'), u"x");
}
