// The measurer against the fonts the project's set-up installs (DejaVu and
// the URW base 35). The reference values were taken from Chromium's canvas
// measureText on the same font files; they pin down the browser's
// arithmetic (26.6 sizes, sizes kept to hundredths, rounded-out ink boxes).
#include "NativeTextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

using namespace neumora;

namespace {

class NativeTextMeasurerTest : public ::testing::Test {
protected:
    TextMetrics measure(const std::u16string& text, const std::string& font) {
        return measurer.measureText(text, font);
    }
    double width(const std::u16string& text, const std::string& font) {
        return measure(text, font).width;
    }

    NativeTextMeasurer measurer;
};

TEST_F(NativeTextMeasurerTest, MatchesTheBrowserOnTheSameFaces) {
    struct Case {
        std::u16string text;
        std::string font;
        double width, inkLeft, inkAscent, inkDescent;
    };
    const Case cases[] = {
        {u"Kýrie eleison", "17px 'DejaVu Serif'", 111.1474609375, 0, 14, 4},
        {u"Kýrie eleison", "14.4px 'DejaVu Serif'", 94.08660888671875, 0, 13, 3},
        {u"Kýrie eleison", "64px 'DejaVu Serif'", 418.4375, -3, 51, 14},
        {u"Kýrie eleison", "bold 17px 'DejaVu Serif'", 123.85595703125, 0, 14, 4},
        {u"Kýrie eleison", "italic 17px 'DejaVu Serif'", 111.1474609375, 1, 14, 4},
        {u"Kýrie eleison", "small-caps 17px 'DejaVu Serif'", 107.34814453125, 0, 12, 0},
        {u"Kýrie eleison", "17px P052", 98.31074523925781, 0, 13, 5},
        {u"Kýrie eleison", "14.4px P052", 83.22138977050781, 0, 11, 4},
        {u"Glória in excélsis Deo", "12.3456px 'DejaVu Sans'", 132.68955993652344, 0, 10, 0},
        {u"AV To Wa", "17px 'DejaVu Serif'", 80.8994140625, 1, 12, 0},
        {u"ǽ", "17px 'DejaVu Serif'", 15.97900390625, 0, 14, 0},
        {u"\uE02C", "17px 'DejaVu Serif'", 10.20166015625, 0, 12, 3}, // the face's .notdef
        {u"\u2123 \u211F", "17px 'DejaVu Serif'", 28.66259765625, 0, 15,
         2}, // versicle and response from DejaVu Sans
        {u"\u2123 \u211F", "bold 17px 'DejaVu Serif'", 29.17724609375, 1, 15, 3}, // ... emboldened
        {u"Kýrie eleison", "bold 17px 'DejaVu Math TeX Gyre'", 112.11476135253906, 0, 14,
         5}, // synthetic bold
        {u"ǽ", "italic 17px 'DejaVu Math TeX Gyre'", 15.962966918945312, -1, 14,
         1}, // synthetic slant
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        TextMetrics m = measure(c.text, c.font);
        EXPECT_NEAR(m.width, c.width, 0.01);
        ASSERT_TRUE(m.hasInk);
        EXPECT_EQ(m.inkLeft, c.inkLeft);
        EXPECT_EQ(m.inkAscent, c.inkAscent);
        EXPECT_EQ(m.inkDescent, c.inkDescent);
    }
}

TEST_F(NativeTextMeasurerTest, WidthScalesLinearlyWithSize) {
    // Sizes FreeType takes exactly (whole 64ths), so only rounding of the
    // 16.16 arithmetic is left.
    for (const char* family : {"'DejaVu Serif'", "'DejaVu Sans'", "P052"}) {
        SCOPED_TRACE(family);
        const std::string f = family;
        double at16 = width(u"Glória in excélsis Deo", "16px " + f);
        ASSERT_GT(at16, 50);
        EXPECT_NEAR(width(u"Glória in excélsis Deo", "32px " + f), 2 * at16, 0.01);
        EXPECT_NEAR(width(u"Glória in excélsis Deo", "64px " + f), 4 * at16, 0.02);
        EXPECT_NEAR(width(u"Glória in excélsis Deo", "8.5px " + f), at16 * 8.5 / 16, 0.01);
    }
}

TEST_F(NativeTextMeasurerTest, ItalicAndBoldDifferFromRegular) {
    const std::u16string text = u"Glória in excélsis Deo";
    for (const char* family : {"'DejaVu Serif'", "P052", "'DejaVu Sans'"}) {
        SCOPED_TRACE(family);
        const std::string f = family;
        double regular = width(text, "17px " + f);
        double bold = width(text, "bold 17px " + f);
        EXPECT_GT(bold, regular); // a real bold face is wider
        // Italic faces may keep the regular advances, but an italic f leans
        // and hangs below the baseline.
        TextMetrics italic = measure(u"f", "italic 17px " + f);
        TextMetrics upright = measure(u"f", "17px " + f);
        EXPECT_TRUE(italic.inkLeft != upright.inkLeft || italic.inkDescent != upright.inkDescent);
    }
    // A face without a bold keeps its advances but its ink grows; one
    // without an italic keeps its advances but slants.
    TextMetrics plain = measure(u"Sanctus", "17px 'DejaVu Math TeX Gyre'");
    TextMetrics fakeBold = measure(u"Sanctus", "bold 17px 'DejaVu Math TeX Gyre'");
    TextMetrics fakeItalic = measure(u"ǽ", "italic 17px 'DejaVu Math TeX Gyre'");
    EXPECT_DOUBLE_EQ(fakeBold.width, plain.width);
    EXPECT_GT(fakeBold.inkAscent + fakeBold.inkDescent, plain.inkAscent + plain.inkDescent);
    EXPECT_DOUBLE_EQ(fakeItalic.width, width(u"ǽ", "17px 'DejaVu Math TeX Gyre'"));
    EXPECT_LT(fakeItalic.inkLeft, measure(u"ǽ", "17px 'DejaVu Math TeX Gyre'").inkLeft);
}

TEST_F(NativeTextMeasurerTest, UnknownFamiliesFallBackAsTheBrowserDoes) {
    const std::u16string text = u"Kýrie eleison";
    struct Case {
        std::string font;
        std::string sameAs;
    };
    const Case cases[] = {
        // Nothing known: the browser's standard face.
        {"17px NoSuchFamily", "17px 'Times New Roman'"},
        {"17px 'No Such', \"Nor This\"", "17px 'Times New Roman'"},
        // The first family that exists wins.
        {"17px NoSuchFamily, 'DejaVu Serif', serif", "17px 'DejaVu Serif'"},
        {"17px NoSuchFamily, \"DejaVu Sans\"", "17px 'DejaVu Sans'"},
        {"17px NoSuchFamily, monospace", "17px monospace"},
        {"bold 17px NoSuchFamily, 'DejaVu Sans'", "bold 17px 'DejaVu Sans'"},
        // fontconfig offers C059 for Century Schoolbook, but only as a
        // look-alike the browser does not take.
        {"17px 'Century Schoolbook', 'DejaVu Sans'", "17px 'DejaVu Sans'"},
        // Quoted, a generic keyword is just a name.
        {"17px 'serif', 'DejaVu Sans'", "17px 'DejaVu Serif'"},
        // A broken shorthand still measures.
        {"17px", "17px 'Times New Roman'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        TextMetrics m = measure(text, c.font);
        TextMetrics expected = measure(text, c.sameAs);
        EXPECT_GT(m.width, 50);
        EXPECT_DOUBLE_EQ(m.width, expected.width);
        EXPECT_EQ(m.inkAscent, expected.inkAscent);
        EXPECT_EQ(m.inkDescent, expected.inkDescent);
    }
    EXPECT_NE(width(text, "17px 'Century Schoolbook', 'DejaVu Sans'"), width(text, "17px C059"));
    EXPECT_NE(width(text, "17px serif"), width(text, "17px sans-serif"));
    EXPECT_NE(width(text, "17px serif"), width(text, "17px monospace"));
}

TEST_F(NativeTextMeasurerTest, InkExtentsFollowTheGlyphs) {
    for (const char* font :
         {"17px 'DejaVu Serif'", "17px P052", "bold 17px 'DejaVu Sans'", "64px 'DejaVu Serif'"}) {
        SCOPED_TRACE(font);
        const double size = std::string(font).find("64px") != std::string::npos ? 64 : 17;
        TextMetrics x = measure(u"x", font);
        TextMetrics ep = measure(u"Ép", font);
        ASSERT_TRUE(x.hasInk);
        // "x" sits on the baseline up to the x-height.
        EXPECT_GT(x.inkAscent, 0.35 * size);
        EXPECT_LT(x.inkAscent, 0.7 * size);
        EXPECT_LE(x.inkDescent, 1);
        EXPECT_GE(x.inkDescent, -1);
        // An accented capital rises above it, the p's tail below the baseline.
        EXPECT_GT(ep.inkAscent, x.inkAscent + 0.2 * size);
        EXPECT_LT(ep.inkAscent, 1.2 * size);
        EXPECT_GT(ep.inkDescent, 0.15 * size);
        EXPECT_LT(ep.inkDescent, 0.4 * size);
        EXPECT_LT(std::abs(ep.inkLeft), 0.2 * size);
    }
    // Ink left of the start point: a leading space pushes the ink right.
    EXPECT_LT(measure(u" x", "17px 'DejaVu Serif'").inkLeft,
              measure(u"x", "17px 'DejaVu Serif'").inkLeft - 4);
    // Blank text has no ink to speak of.
    TextMetrics blank = measure(u"   ", "17px 'DejaVu Serif'");
    EXPECT_GT(blank.width, 10);
    EXPECT_EQ(blank.inkAscent, 0);
    EXPECT_EQ(blank.inkDescent, 0);
}

TEST_F(NativeTextMeasurerTest, EmptyTextAndEmptySizesAreZero) {
    for (const char* font :
         {"17px 'DejaVu Serif'", "italic small-caps bold 17px NoSuchFamily", "", "garbage"}) {
        SCOPED_TRACE(font);
        TextMetrics m = measure(u"", font);
        EXPECT_EQ(m.width, 0);
        EXPECT_EQ(m.inkAscent, 0);
        EXPECT_EQ(m.inkDescent, 0);
    }
    EXPECT_EQ(width(u"Kýrie", "0px 'DejaVu Serif'"), 0);
    // No size at all: the default size, still measured.
    EXPECT_NEAR(width(u"Kýrie", "'DejaVu Serif'"), width(u"Kýrie", "16px 'DejaVu Serif'"), 1e-9);
}

TEST_F(NativeTextMeasurerTest, CharactersMissingFromTheFaceStillHaveWidth) {
    struct Case {
        std::u16string text;
        std::string font;
    };
    const Case cases[] = {
        {u"\u2123", "17px P052"},                  // versicle: from a face that has it
        {u"\u211F", "italic 17px 'DejaVu Serif'"}, // response, slanted
        {u"\u2123", "bold 17px 'DejaVu Serif'"},
        {u"\uE02C", "17px 'DejaVu Serif'"},     // private use: nobody has it, .notdef
        {u"\U0001D11E", "17px 'DejaVu Serif'"}, // beyond the BMP
        {u"\xD834", "17px 'DejaVu Serif'"},     // a lone surrogate
        {u"a\u0301\u0323", "17px P052"},        // marks the face lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        EXPECT_GT(width(c.text, c.font), 3);
    }
    // The versicle in P052 is DejaVu Sans's, as the browser's fallback finds it.
    EXPECT_DOUBLE_EQ(width(u"\u2123", "17px P052"), width(u"\u2123", "17px 'DejaVu Sans'"));
    // Fallback inside a run keeps the run's own glyphs around it.
    EXPECT_NEAR(width(u"a\u2123a", "17px P052"),
                2 * width(u"a", "17px P052") + width(u"\u2123", "17px P052"), 1e-6);
}

TEST_F(NativeTextMeasurerTest, SmallCapitalsAreReducedCapitals) {
    const std::string regular = "17px 'DejaVu Serif'";
    const std::string smallCaps = "small-caps 17px 'DejaVu Serif'";
    // DejaVu Serif has no small capitals: lower case becomes capitals at 12px.
    EXPECT_NEAR(width(u"kyrie", smallCaps), width(u"KYRIE", "12px 'DejaVu Serif'"), 1e-6);
    EXPECT_NEAR(width(u"Kyrie", smallCaps),
                width(u"K", regular) + width(u"YRIE", "12px 'DejaVu Serif'"), 1e-6);
    EXPECT_DOUBLE_EQ(width(u"KYRIE 123", smallCaps), width(u"KYRIE 123", regular));
    EXPECT_NEAR(width(u"straße", smallCaps), width(u"STRASSE", "12px 'DejaVu Serif'"), 1e-6);
    EXPECT_NEAR(width(u"ǽ", smallCaps), width(u"Ǽ", "12px 'DejaVu Serif'"), 1e-6);
    EXPECT_LE(measure(u"kyrie", smallCaps).inkAscent,
              measure(u"K", "12px 'DejaVu Serif'").inkAscent);
}

TEST_F(NativeTextMeasurerTest, KernsAcrossSpacesOnlyWhenTheFaceDoes) {
    // Liberation comes with Chromium, not with the project: its kerning
    // pairs include the space, so words are shaped together.
    if (!std::ifstream("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"))
        GTEST_SKIP() << "Liberation Serif is not installed";
    const std::string font = "17px 'Liberation Serif'";
    double words = width(u"AV", font) + width(u" ", font) + width(u"To", font) + width(u" ", font) +
                   width(u"Wa", font);
    EXPECT_NEAR(width(u"AV To Wa", font), 69.86767578125, 0.01);
    EXPECT_LT(width(u"AV To Wa", font), words - 0.5);
    // DejaVu's pairs leave the space alone: the words add up.
    const std::string dejavu = "17px 'DejaVu Serif'";
    EXPECT_NEAR(width(u"AV To Wa", dejavu),
                width(u"AV", dejavu) + 2 * width(u" ", dejavu) + width(u"To", dejavu) +
                    width(u"Wa", dejavu),
                1e-6);
}

TEST_F(NativeTextMeasurerTest, RepeatedAndInterleavedCallsAgree) {
    const std::u16string a = u"Allelúia";
    const std::u16string b = u"Glória Patri";
    TextMetrics first = measure(a, "17px 'DejaVu Serif'");
    for (int i = 0; i < 3; ++i) {
        measure(b, "bold 17px 'DejaVu Serif'");
        measure(a, "italic 17px 'DejaVu Serif'");
        TextMetrics again = measure(a, "17px 'DejaVu Serif'");
        EXPECT_EQ(again.width, first.width);
        EXPECT_EQ(again.inkAscent, first.inkAscent);
        EXPECT_EQ(again.inkDescent, first.inkDescent);
    }
    // A fresh measurer (no caches) agrees too.
    NativeTextMeasurer fresh;
    EXPECT_EQ(fresh.measureText(a, "17px 'DejaVu Serif'").width, first.width);
}

TEST(NativeTextMeasurerFaces, ThePagesFamiliesAreCompiledIn) {
    // Only the compiled-in faces: the page's families measure as with the
    // system's fonts at hand, and a family the page does not have is drawn
    // in the page's first one (its Garamond), never in a system font.
    NativeTextMeasurer bundled(NativeTextMeasurer::FontSources::bundledOnly);
    NativeTextMeasurer system;
    // Plain letters: the page's bold Garamond has no accented ones, which the
    // browser takes from a system face and the compiled-in faces alone from
    // the regular Garamond, emboldened.
    const std::u16string text = u"Ut queant laxis resonare fibris";
    for (const char* font :
         {"17px 'Garamond', serif", "italic 17px Garamond", "bold 17px Garamond",
          "bold italic 11px 'Palatino Linotype', serif", "11px 'Book Antiqua'"}) {
        SCOPED_TRACE(font);
        TextMetrics b = bundled.measureText(text, font);
        TextMetrics s = system.measureText(text, font);
        EXPECT_GT(b.width, 100);
        EXPECT_EQ(b.width, s.width);
        EXPECT_EQ(b.inkAscent, s.inkAscent);
        EXPECT_EQ(b.inkDescent, s.inkDescent);
    }
    EXPECT_EQ(bundled.measureText(text, "17px 'DejaVu Sans', serif").width,
              bundled.measureText(text, "17px Garamond").width);
    EXPECT_NE(system.measureText(text, "17px 'DejaVu Sans', serif").width,
              system.measureText(text, "17px Garamond").width);
    // The styles are the faces the style sheet declares: Garamond has a real
    // italic and bold, the Palatino families a bold italic.
    EXPECT_NE(bundled.measureText(text, "italic 17px Garamond").width,
              bundled.measureText(text, "17px Garamond").width);
    EXPECT_NE(bundled.measureText(text, "bold 17px Garamond").width,
              bundled.measureText(text, "17px Garamond").width);
}

TEST(NativeTextMeasurerFaces, ShapedGlyphsAddUpToTheMeasuredWidth) {
    NativeTextMeasurer measurer(NativeTextMeasurer::FontSources::bundledOnly);
    const std::u16string text = u"Sancte Joánnes \u2123";
    double width = 0;
    auto glyphs = measurer.shapeText(text, "17px 'Garamond', serif", width);
    EXPECT_EQ(width, measurer.measureText(text, "17px 'Garamond', serif").width);
    ASSERT_EQ(glyphs.size(), text.size()); // one glyph a character here, the versicle sign too
    for (size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_GT(glyphs[i].x, glyphs[i - 1].x);
        EXPECT_EQ(glyphs[i].cluster, i);
        EXPECT_NE(glyphs[i].glyph, 0u) << "a character the face lacks at " << i;
    }
}

} // namespace
