/*
 * Tests how a Lyric measures and lays out its text. Covered are the choice of segment to centre
 * on, manual centring, adding, sizing and forcing the hyphen connector, edges on the line,
 * directive styling, shrinking, and splitting off a drop cap and giving it back. Every expected
 * offset comes from the preview context's fixed 8.5 advance: it is the segment's start index times
 * 8.5 plus half the segment's width. Tests that set fields such as centerStartIndex, centerLength
 * or forceConnector directly then call recalculateMetrics or generateDropCap before checking the
 * result.
 */
#include "model/Lyric.h"

#include "PreviewContext.h"
#include "core/Utf.h"
#include "drawing/SvgWriter.h"
#include "model/DropCap.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace neumora;
using neumora::testing::makePreviewContext;

// With the preview context a lyric is set at 17px: every character advances
// 8.5, the hyphen is 8.5 wide and the ink rises 12.75 above the baseline.

namespace {

// Converts the UTF-8 text to UTF-16 and defaults to a single syllable with no notation and source
// index 0.
std::unique_ptr<Lyric> makeLyric(ChantContext& ctxt, const std::string& text,
                                 LyricType type = LyricType::SingleSyllable,
                                 ChantNotationElement* notation = nullptr, int sourceIndex = 0) {
    return std::make_unique<Lyric>(ctxt, toUtf16(text), type, notation, sourceIndex);
}

// The runs' texts joined with "|".
std::string runs(const TextElement& element) {
    std::string out;
    // The runs are kept separate, so an emptied run shows up as an empty field, as in |cce.
    for (size_t i = 0; i < element.spans.size(); ++i) {
        if (i > 0) out += '|';
        out += toUtf8(element.spans[i].text);
    }
    return out;
}

// Renders the element's SVG node to a string so tests can look for exact attributes.
std::string serialize(ChantContext& ctxt, TextElement& element) {
    return SvgWriter::serialize(*element.createSvgNode(ctxt));
}

} // namespace

TEST(Lyric, CentresOnTheVowelOfItsLastWord) {
    struct Case {
        std::string text;
        LyricType type;
        double offset;       // middle of the centring segment from the start
        double segmentWidth; // vowelSegmentWidth
    };
    // In quae the segment is a and e at indexes 2 and 3, so the offset is 17 + 17/2 = 25.5. In
    // Kyrie eleison the e at index 6 gives 51 + 4.25 = 55.25. In "Ky " the y at index 1 is the
    // vowel, giving 12.75. In "1 xps." the word xps starts at index 2 and spans 25.5, giving 17 +
    // 12.75 = 29.75.
    const Case cases[] = {
        {"Do", LyricType::SingleSyllable, 12.75, 8.5},
        {"quae", LyricType::BeginningSyllable, 25.5, 17},
        {"Kyrie eleison", LyricType::SingleSyllable, 55.25, 8.5}, // the first e of eleison
        {"tu us", LyricType::SingleSyllable, 29.75, 8.5},
        // nothing that reads as a word follows the last space: search from 0
        {"Ky ", LyricType::SingleSyllable, 12.75, 8.5},
        {"a 1", LyricType::SingleSyllable, 4.25, 8.5},
        // no vowel: the first plain word after the start, else all of it
        {"1 xps.", LyricType::SingleSyllable, 29.75, 25.5},
        {"12", LyricType::SingleSyllable, 8.5, 17},
        // a directive is centred whole; the same text as a syllable is not
        {"ij.", LyricType::Directive, 12.75, 25.5},
        {"ij.", LyricType::SingleSyllable, 4.25, 8.5},
        // texts without plain text keep the whole width
        {"*", LyricType::Directive, 4.25, 8.5},
        {"", LyricType::SingleSyllable, 0, 0},
    };
    // One context serves every case, since none of them changes its styles.
    auto ctxt = makePreviewContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto lyric = makeLyric(*ctxt, c.text, c.type);
        // origin.x and bounds.x are opposites, so the box starts one offset to the left of the
        // anchor and the segment's middle falls on it.
        EXPECT_DOUBLE_EQ(lyric->origin.x, c.offset);
        EXPECT_DOUBLE_EQ(lyric->bounds.x, -c.offset);
        EXPECT_DOUBLE_EQ(lyric->vowelSegmentWidth, c.segmentWidth);
        EXPECT_EQ(lyric->bounds.y, 0);
    }
}

TEST(Lyric, MeasuresItsTextAndCountsWidthsInUtf16Units) {
    auto ctxt = makePreviewContext();
    // The markup is stripped from text, and widths count UTF-16 units, so ý is one character. The
    // five units give 42.5, and ý at index 1 centres at 8.5 + 4.25 = 12.75. The height is the 17px
    // size, and origin.y is the 12.75 ink rise.
    auto lyric = makeLyric(*ctxt, "<b>Kýr</b>ie");
    EXPECT_EQ(lyric->text, u"Kýrie");
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 42.5);
    EXPECT_DOUBLE_EQ(lyric->widthWithoutConnector, 42.5);
    EXPECT_DOUBLE_EQ(lyric->bounds.height, 17);
    EXPECT_DOUBLE_EQ(lyric->origin.y, 12.75);
    EXPECT_DOUBLE_EQ(lyric->origin.x, 12.75); // ý
    EXPECT_DOUBLE_EQ(lyric->defaultConnectorWidth, ctxt->hyphenWidth);
}

TEST(Lyric, ConstructionDefaults) {
    auto ctxt = makePreviewContext();
    // The style's prefix reaches the runs, making them italic, but it stays out of originalText
    // and sourceGabc.
    ctxt->textStyle(TextType::lyric).prefix = u"<i>";
    TextOnly carrier(5, 2);
    // A missing type falls back to SingleSyllable. centerStartIndex starts at -1, meaning no
    // manual centring, and centerLength starts at 2.
    Lyric lyric(*ctxt, u"De", std::nullopt, &carrier, 5);
    EXPECT_EQ(lyric.lyricType, LyricType::SingleSyllable);
    EXPECT_EQ(lyric.originalText, u"De");
    EXPECT_EQ(lyric.sourceGabc(), u"De"); // without the style's prefix
    EXPECT_EQ(lyric.sourceIndex, 5);
    EXPECT_EQ(lyric.textAnchor, "start");
    ASSERT_EQ(lyric.spans.size(), 1u);
    EXPECT_EQ(*lyric.spans[0].properties.get("font-style"), "italic");
    EXPECT_EQ(lyric.centerStartIndex, -1);
    EXPECT_EQ(lyric.centerLength, 2);
    EXPECT_EQ(lyric.notation, &carrier);
    EXPECT_FALSE(lyric.needsConnector);
    // setNeedsConnector(true) adds the hyphen as a last run of its own.
    lyric.setNeedsConnector(true);
    ASSERT_TRUE(lyric.hasConnectorRun());
    EXPECT_EQ(lyric.spans.back().text, u"-");
}

TEST(Lyric, ManualCentringAndItsRangeCheck) {
    struct Case {
        int start;
        int length;
        double offset;
        bool kept;
    };
    // A manual segment is kept only when it fits inside the four characters. 3,1 ends exactly at
    // the end and passes, while 4,1 and 2,3 both end at 5. A negative length is rejected too. A
    // rejected segment resets centerStartIndex to -1, and centring falls back to the vowel i: 8.5
    // + 4.25 = 12.75.
    const Case cases[] = {
        {1, 1, 12.75, true},  // f{i}re
        {2, 1, 21.25, true},  // fi{r}e
        {0, 4, 17, true},     // {fire}
        {3, 1, 29.75, true},  // the segment may end at the end of the text
        {4, 1, 12.75, false}, // starts past the end: the vowel i again
        {2, 3, 12.75, false}, // ends past the end
        {1, -1, 12.75, false},
    };
    auto ctxt = makePreviewContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << "," << c.length);
        auto lyric = makeLyric(*ctxt, "fire");
        lyric->centerStartIndex = c.start;
        lyric->centerLength = c.length;
        // The manual fields are only read when measuring, hence the explicit recalculateMetrics.
        lyric->recalculateMetrics(*ctxt);
        EXPECT_DOUBLE_EQ(lyric->origin.x, c.offset);
        EXPECT_EQ(lyric->centerStartIndex, c.kept ? c.start : -1);
    }
}

TEST(Lyric, ManualCentringCountsDisplayedCharactersAndWinsOverDirectives) {
    auto ctxt = makePreviewContext();
    // The indexes count displayed characters, so 1,2 is ir whatever the markup, giving 8.5 + 17/2
    // = 17. Centring the whole directive fire would also give 17. So it is the 17 segment width,
    // not 34, that shows the manual segment won.
    auto lyric = makeLyric(*ctxt, "<i>f</i>ire", LyricType::Directive);
    lyric->centerStartIndex = 1;
    lyric->centerLength = 2;
    lyric->recalculateMetrics(*ctxt);
    EXPECT_DOUBLE_EQ(lyric->origin.x, 17);
    EXPECT_DOUBLE_EQ(lyric->vowelSegmentWidth, 17);
}

TEST(Lyric, ConnectorIsAddedAndRemovedAsARun) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "ri", LyricType::MiddleSyllable);
    lyric->setNeedsConnector(true);
    EXPECT_TRUE(lyric->needsConnector);
    // The width is 17 for ri plus the 8.5 hyphen. The hyphen run carries no style properties of
    // its own.
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 17 + 8.5);
    EXPECT_EQ(runs(*lyric), "ri|-");
    EXPECT_TRUE(lyric->spans.back().properties.empty());

    lyric->setNeedsConnector(true); // never a second hyphen
    EXPECT_EQ(runs(*lyric), "ri|-");

    lyric->setNeedsConnector(false);
    EXPECT_FALSE(lyric->needsConnector);
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 17);
    EXPECT_EQ(runs(*lyric), "ri");
    EXPECT_EQ(lyric->text, u"ri"); // the connector is never part of the plain text
}

TEST(Lyric, ConnectorWidthStretchesTheDrawnHyphen) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "ri", LyricType::MiddleSyllable);
    lyric->setNeedsConnector(true);
    // The hyphen is stretched to 12, so the box grows to 29. The drawn run gets textLength 12 with
    // spacingAndGlyphs, which scales the glyph to fit.
    lyric->setConnectorWidth(12);
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 17 + 12);
    EXPECT_DOUBLE_EQ(lyric->getConnectorWidth(), 12);
    EXPECT_NE(serialize(*ctxt, *lyric)
                  .find(R"(<tspan source-index="0" style="" textLength="12" )"
                        R"(lengthAdjust="spacingAndGlyphs" y="0">-</tspan>)"),
              std::string::npos)
        << serialize(*ctxt, *lyric);

    // 0 means the default width for the box; the run is drawn with 0
    lyric->setConnectorWidth(0);
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 17 + 8.5);
    EXPECT_EQ(lyric->spans.back().textLength, 0);

    // given with the connector, the width applies at once
    auto other = makeLyric(*ctxt, "ri", LyricType::MiddleSyllable);
    // Giving the width together with the connector sets both: the box becomes 17 + 5 = 22 and the
    // run's textLength becomes 5.
    other->setNeedsConnector(true, 5);
    EXPECT_DOUBLE_EQ(other->bounds.width, 22);
    EXPECT_EQ(other->spans.back().textLength, 5);

    // a width given while no connector is needed leaves the box alone
    auto idle = makeLyric(*ctxt, "ri", LyricType::MiddleSyllable);
    idle->setConnectorWidth(5);
    EXPECT_DOUBLE_EQ(idle->bounds.width, 17);
}

TEST(Lyric, MeasuringAgainDropsTheConnectorAndItsWidth) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "ri", LyricType::MiddleSyllable);
    // recalculateMetrics resets the connector state: needsConnector becomes false, the width
    // becomes 0, the hyphen run is removed and the box is back to 17.
    lyric->setNeedsConnector(true, 3);
    lyric->recalculateMetrics(*ctxt);
    EXPECT_FALSE(lyric->needsConnector);
    EXPECT_EQ(lyric->connectorWidth, 0);
    EXPECT_EQ(runs(*lyric), "ri");
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 17);

    // a connector added afterwards is drawn at its own width again
    lyric->setNeedsConnector(true);
    EXPECT_FALSE(lyric->spans.back().textLength);
}

TEST(Lyric, OnlyFirstAndMiddleSyllablesTakeAForcedConnector) {
    struct Case {
        LyricType type;
        bool forced;
    };
    const Case cases[] = {
        {LyricType::SingleSyllable, false}, {LyricType::BeginningSyllable, true},
        {LyricType::MiddleSyllable, true},  {LyricType::EndingSyllable, false},
        {LyricType::Directive, false},
    };
    auto ctxt = makePreviewContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto lyric = makeLyric(*ctxt, "ri", c.type);
        // setForceConnector sticks only where allowsConnector holds, which is beginning and middle
        // syllables. The forced hyphen run appears once the lyric is measured again.
        lyric->setForceConnector(true);
        EXPECT_EQ(lyric->forceConnector, c.forced);
        EXPECT_EQ(lyric->allowsConnector(), c.forced);
        lyric->recalculateMetrics(*ctxt);
        EXPECT_EQ(runs(*lyric), c.forced ? "ri|-" : "ri");
    }
}

TEST(Lyric, ForcedConnectorStaysAndIsNotCountedAsText) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "ri", LyricType::MiddleSyllable);
    lyric->setForceConnector(true);
    lyric->recalculateMetrics(*ctxt);
    // A forced connector cannot be turned off: needsConnector stays true and the hyphen run stays.
    // widthWithoutConnector leaves the hyphen out (17), while the box counts it (25.5). Centring
    // still uses only ri.
    lyric->setNeedsConnector(false);
    EXPECT_TRUE(lyric->needsConnector);
    EXPECT_EQ(runs(*lyric), "ri|-");
    EXPECT_DOUBLE_EQ(lyric->widthWithoutConnector, 17);
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 25.5);
    EXPECT_DOUBLE_EQ(lyric->origin.x, 12.75); // still centred on the i

    // Asking for the connector again adds no second hyphen, so the width stays 25.5.
    lyric->setNeedsConnector(true);
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 25.5);

    // a wrap undone by measuring does not put a space in front of the hyphen
    lyric->spans.back().newLine = TextSpan::wrapMark;
    lyric->recalculateMetrics(*ctxt);
    EXPECT_EQ(runs(*lyric), "ri|-");
}

TEST(Lyric, EdgesOnTheLineFollowItsNotation) {
    auto ctxt = makePreviewContext();
    TextOnly carrier(0, 2);
    carrier.bounds = Rect(100, 0, 10, 10);
    auto lyric = makeLyric(*ctxt, "Do", LyricType::SingleSyllable, &carrier);
    // The left edge is the notation's x minus the centring offset, 100 - 12.75 = 87.25. The right
    // edge adds the 17 width.
    EXPECT_DOUBLE_EQ(lyric->getLeft(), 100 - 12.75);
    EXPECT_DOUBLE_EQ(lyric->getRight(), 100 - 12.75 + 17);
}

TEST(Lyric, DirectivesAreDrawnInTheRubricColour) {
    auto ctxt = makePreviewContext();
    ctxt->baseTextStyle = PropertyMap{{"font-weight", "normal"}};
    auto directive = makeLyric(*ctxt, "ij.", LyricType::Directive, nullptr, 7);
    auto syllable = makeLyric(*ctxt, "Do");
    // Directives get an extra directive class ahead of lyric.
    EXPECT_EQ(directive->getCssClasses(), "directive lyric");
    EXPECT_EQ(syllable->getCssClasses(), "lyric");
    // The rubric fill is appended after the base style properties. Plain syllables get the base
    // style unchanged.
    EXPECT_EQ(directive->getExtraStyleProperties(*ctxt),
              (PropertyMap{{"font-weight", "normal"}, {"fill", "#d00"}}));
    EXPECT_EQ(syllable->getExtraStyleProperties(*ctxt), ctxt->baseTextStyle);
    // The text's x is -12.75, the directive's negative centring offset, and the element carries
    // the lyric's source index 7 while its run carries 0.
    EXPECT_EQ(
        serialize(*ctxt, *directive),
        R"(<text xmlns="http://www.w3.org/2000/svg" source-index="7" x="-12.75" y="0" class="directive lyric" )"
        R"(text-anchor="start" style="font-weight: normal;fill: #d00;">)"
        R"(<tspan source-index="0" style="">ij.</tspan></text>)");

    // With autoColor off, directives lose the fill and match the base style.
    ctxt->autoColor = false;
    EXPECT_EQ(directive->getExtraStyleProperties(*ctxt), ctxt->baseTextStyle);
}

TEST(Lyric, ShrinksRatherThanWrapsWhenItNearlyFits) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "ab cd"); // 42.5 wide
    // 38.25 / 42.5 = 0.9, so the text is scaled by 0.9 and stays on one line instead of wrapping
    // at the space.
    lyric->setMaxWidth(*ctxt, 38.25);
    EXPECT_DOUBLE_EQ(*lyric->resize, 0.9);
    EXPECT_EQ(lyric->numLines, 1);
}

TEST(LyricDropCap, TakesTheFirstLetter) {
    struct Case {
        std::string text;
        std::string initial;
        std::string runsLeft;
        std::string sourceLeft;
        int sourceGrowth;
    };
    // sourceGrowth is how far sourceIndex moves, which is the length of source taken with the
    // letter: 4 for <b>A and 8 for <i>E</i>. The emptied italic run of Ecce stays, which gives
    // |cce.
    const Case cases[] = {
        {"<b>Al</b>le", "A", "l|le", "l</b>le", 4},
        {"<i>E</i>cce", "E", "|cce", "cce", 8},
        {"alleluia", "A", "lleluia", "lleluia", 1},
        // small capitals: the small letter; the symbol is no tag, so it counts as
        // the initial's one character of source
        {"%al%", "a", "l", "al%", 1},
        {"ñu", "Ñ", "u", "u", 1},
    };
    auto ctxt = makePreviewContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto lyric = makeLyric(*ctxt, c.text, LyricType::BeginningSyllable, nullptr, 40);
        // The lyric keeps ownership of the initial in dropCap, and the initial takes the lyric's
        // original source index 40.
        DropCap* initial = lyric->generateDropCap(*ctxt);
        ASSERT_NE(initial, nullptr);
        EXPECT_EQ(initial, lyric->dropCap.get());
        EXPECT_EQ(runs(*initial), c.initial);
        EXPECT_EQ(toUtf8(initial->text), c.initial);
        EXPECT_EQ(initial->sourceIndex, 40);
        EXPECT_EQ(runs(*lyric), c.runsLeft);
        EXPECT_EQ(lyric->sourceGabc(), toUtf16(c.sourceLeft));
        EXPECT_EQ(lyric->sourceIndex, 40 + c.sourceGrowth);
        EXPECT_EQ(lyric->originalText, toUtf16(c.text));
        EXPECT_EQ(lyric->generateDropCap(*ctxt), initial); // taken once
    }
}

TEST(LyricDropCap, KeepsTheStyleOfTheLetter) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "<b>Al</b>le");
    DropCap* initial = lyric->generateDropCap(*ctxt);
    ASSERT_NE(initial, nullptr);
    // The initial copies the properties of the run it came from, bold here, and its sourceGabc
    // keeps the opening tag.
    EXPECT_EQ(initial->spans[0].properties, lyric->spans[0].properties);
    EXPECT_EQ(*initial->spans[0].properties.get("font-weight"), "bold");
    EXPECT_EQ(initial->sourceGabc, u"<b>A");
    EXPECT_EQ(lyric->text, u"lle");
    // the rest of the syllable is measured again: centred on the e
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 25.5);
    EXPECT_DOUBLE_EQ(lyric->origin.x, 21.25);

    auto small = makeLyric(*ctxt, "%al%");
    DropCap* smallInitial = small->generateDropCap(*ctxt);
    ASSERT_NE(smallInitial, nullptr);
    // Small capitals reach the initial's run as font-variant small-caps.
    EXPECT_EQ(*smallInitial->spans[0].properties.get("font-variant"), "small-caps");
}

TEST(LyricDropCap, RefusesSignsAndCaselessCharacters) {
    auto ctxt = makePreviewContext();
    // The texts start with a sign, a symbol, a digit, a letter without a single capital, or
    // nothing but markup. A refusal leaves dropCap null and the runs and sourceIndex as they were.
    for (const char* text : {"℣. Deus", "R/. Amen", "*", "123", "ß", "<b></b>"}) {
        SCOPED_TRACE(text);
        auto lyric = makeLyric(*ctxt, text, LyricType::SingleSyllable, nullptr, 3);
        const std::string before = runs(*lyric);
        EXPECT_EQ(lyric->generateDropCap(*ctxt), nullptr);
        EXPECT_EQ(lyric->dropCap, nullptr);
        EXPECT_EQ(runs(*lyric), before);
        EXPECT_EQ(lyric->sourceIndex, 3);
    }
}

TEST(LyricDropCap, ASyllableOfOneLetterCentresItsConnector) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "A", LyricType::BeginningSyllable);
    ASSERT_NE(lyric->generateDropCap(*ctxt), nullptr);
    // The only letter goes into the initial, so the text empties but its run stays. With no
    // characters left, the segment is one 8.5 character width, centred at 4.25.
    EXPECT_EQ(lyric->text, u"");
    ASSERT_EQ(lyric->spans.size(), 1u); // the emptied run stays
    EXPECT_DOUBLE_EQ(lyric->origin.x, 4.25);
    EXPECT_DOUBLE_EQ(lyric->vowelSegmentWidth, 8.5);

    lyric->setNeedsConnector(true);
    // The hyphen follows the empty run, so the box is just the 8.5 hyphen.
    EXPECT_EQ(runs(*lyric), "|-");
    EXPECT_DOUBLE_EQ(lyric->bounds.width, 8.5);
}

TEST(LyricDropCap, ManualCentringFollowsItsLetters) {
    struct Case {
        std::string text;
        int start;
        int length;
        int startAfter;
        int lengthAfter;
        double offsetAfter;
    };
    // After f is taken the text is ire, and a manual segment shifts left by one. 1,1 becomes 0,1
    // on i, centred at 4.25. 0,4 is cut to the three letters left, 25.5 wide, centred at 12.75.
    // 0,1 covered only f, so it is dropped and centring falls back to i.
    const Case cases[] = {
        {"fire", 1, 1, 0, 1, 4.25},  // f{i}re: still the i
        {"fire", 0, 4, 0, 3, 12.75}, // {fire}: the letters that remain
        {"fire", 0, 1, -1, 0, 4.25}, // {f}ire: nothing left, the vowel i
    };
    auto ctxt = makePreviewContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << "," << c.length);
        auto lyric = makeLyric(*ctxt, c.text);
        lyric->centerStartIndex = c.start;
        lyric->centerLength = c.length;
        lyric->generateDropCap(*ctxt);
        EXPECT_EQ(lyric->centerStartIndex, c.startAfter);
        // centerLength is checked only when the segment survives, since a dropped segment's length
        // is not asserted.
        if (c.startAfter >= 0) EXPECT_EQ(lyric->centerLength, c.lengthAfter);
        EXPECT_DOUBLE_EQ(lyric->origin.x, c.offsetAfter);
    }
}

TEST(LyricDropCap, GivingTheLetterBackRestoresTheSyllable) {
    auto ctxt = makePreviewContext();
    auto lyric = makeLyric(*ctxt, "<b>Al</b>le", LyricType::BeginningSyllable, nullptr, 10);
    lyric->centerStartIndex = 2;
    lyric->centerLength = 1;
    lyric->generateDropCap(*ctxt);
    // removeDropCap restores the letter, its source, the source index 10 and the centring segment,
    // then measures again. l at index 2 centres at 17 + 4.25 = 21.25.
    lyric->removeDropCap(*ctxt);
    EXPECT_EQ(lyric->dropCap, nullptr);
    EXPECT_EQ(runs(*lyric), "Al|le");
    EXPECT_EQ(lyric->text, u"Alle");
    EXPECT_EQ(lyric->sourceIndex, 10);
    EXPECT_EQ(lyric->sourceGabc(), u"<b>Al</b>le");
    EXPECT_EQ(lyric->centerStartIndex, 2);
    EXPECT_DOUBLE_EQ(lyric->origin.x, 21.25);
}

TEST(DropCap, IsMeasuredAndDrawnAsTheInitial) {
    auto ctxt = makePreviewContext();
    DropCap initial(*ctxt, u"A", 0);
    // A drop cap is anchored at its middle and takes its padding from the dropCap text style, so
    // clearing that padding gives 0.
    EXPECT_EQ(initial.textAnchor, "middle");
    EXPECT_EQ(initial.getCssClasses(), "dropCap");
    EXPECT_DOUBLE_EQ(initial.padding, 7);       // one staff interval
    EXPECT_DOUBLE_EQ(initial.bounds.width, 32); // 64px
    ctxt->textStyle(TextType::dropCap).padding.reset();
    EXPECT_EQ(DropCap(*ctxt, u"A", 0).padding, 0);
}

TEST(DropCap, LetterForACharacter) {
    struct Case {
        char16_t c;
        bool smallCaps;
        std::optional<char16_t> letter;
    };
    // letterFor gives the capital, or the small letter when smallCaps is set, across Latin, Greek
    // and Cyrillic letters, and final sigma maps to Σ. Digits, symbols and letters without a
    // single capital give no letter.
    const Case cases[] = {
        {u'a', false, u'A'},    {u'A', false, u'A'}, {u'a', true, u'a'},  {u'A', true, u'a'},
        {u'é', false, u'É'},    {u'ÿ', false, u'Ÿ'}, {u'ł', false, u'Ł'}, {u'œ', false, u'Œ'},
        {u'ǽ', false, u'Ǽ'},    {u'ỳ', false, u'Ỳ'}, {u'ω', false, u'Ω'}, {u'ς', false, u'Σ'},
        {u'я', false, u'Я'},    {u'ё', false, u'Ё'}, {u'Ё', true, u'ё'},  {u'1', false, {}},
        {u'*', false, {}},      {u'ß', false, {}},   {u'ĸ', false, {}},   {u'÷', false, {}},
        {u'\u2123', false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(DropCap::letterFor(c.c, c.smallCaps), c.letter);
    }
}
