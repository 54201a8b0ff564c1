/*
 * Tests FontShorthand::parse, which splits a CSS font shorthand into italic, small-caps, weight,
 * pixel size and the remaining family text. It also tests parseFamilyList, which splits family
 * text into names and flags the generic keywords. A missing part gets its default: upright, weight
 * 400, size 16.
 */
#include "drawing/FontShorthand.h"

#include <gtest/gtest.h>

using namespace neumora;

namespace {

// Units are converted to pixels: 12pt is 12 × 96/72 = 16, 1.5em is 1.5 × 16 = 24, and "large" is
// 18. Oblique counts as italic, and its angle is skipped. A line height after a slash is dropped,
// with or without spaces. Numeric weights are kept, while "normal" and "condensed" are skipped. A
// negative size is not a size, so the whole input becomes the family text.
TEST(FontShorthand, TakesApartWhatTheEngineBuildsAndWhatCallersWrite) {
    struct Case {
        const char* font;
        bool italic, smallCaps;
        int weight;
        double size;
        const char* families;
    };
    const Case cases[] = {
        {"italic 17px 'Palatino Linotype', 'Book Antiqua', Palatino, serif", true, false, 400, 17,
         "'Palatino Linotype', 'Book Antiqua', Palatino, serif"},
        {"italic small-caps bold 14.4px serif", true, true, 700, 14.4, "serif"},
        {"small-caps 10.5px 'DejaVu Serif'", false, true, 400, 10.5, "'DejaVu Serif'"},
        {"  bold   64px   \"DejaVu Sans\"  ", false, false, 700, 64, "\"DejaVu Sans\""},
        {"BOLD Italic 12PX serif", true, false, 700, 12, "serif"}, // keywords in any case
        {"oblique 10deg 12px serif", true, false, 400, 12, "serif"},
        {"normal normal 600 condensed 12px/1.5 serif", false, false, 600, 12, "serif"},
        {"300 16px sans-serif", false, false, 300, 16, "sans-serif"},
        {"700 17 serif", false, false, 700, 17,
         "serif"}, // a bare number after the weight is the size
        {"17px / 1.2 serif", false, false, 400, 17, "serif"},
        {"12pt serif", false, false, 400, 16, "serif"},
        {"1.5em serif", false, false, 400, 24, "serif"},
        {"large serif", false, false, 400, 18, "serif"},
        {"1e1px serif", false, false, 400, 10, "serif"},
        {".5px serif", false, false, 400, 0.5, "serif"},
        {"17px", false, false, 400, 17, ""},
        {"'DejaVu Serif'", false, false, 400, 16, "'DejaVu Serif'"}, // no size: the default
        {"", false, false, 400, 16, ""},
        {"-5px serif", false, false, 400, 16, "-5px serif"}, // no valid size: all of it is families
    };
    for (const Case& c : cases) {
        // The trace names the input in any failure inside the loop.
        SCOPED_TRACE(c.font);
        FontShorthand f = FontShorthand::parse(c.font);
        EXPECT_EQ(f.italic, c.italic);
        EXPECT_EQ(f.smallCaps, c.smallCaps);
        EXPECT_EQ(f.weight, c.weight);
        // A tolerance is used because sizes come out of unit arithmetic such as 12 × 96/72.
        EXPECT_NEAR(f.size, c.size, 1e-12);
        EXPECT_EQ(f.families, c.families);
    }
}

// Quoted names keep their text, including commas and escaped quotes, and are never generic.
// Unquoted words are joined with single spaces. The generic keywords serif, sans-serif, monospace
// and system-ui are lowercased and flagged. The hex escape "\e9 " yields é and consumes its
// trailing space. An unterminated quote runs to the end of the text, and empty entries between
// commas are dropped.
TEST(FontShorthand, SplitsFamilyListsAtTheirCommas) {
    using List = std::vector<FontFamilyName>;
    struct Case {
        const char* families;
        List expected;
    };
    const Case cases[] = {
        {"'Palatino Linotype', 'Book Antiqua', Palatino, serif",
         {{"Palatino Linotype", false},
          {"Book Antiqua", false},
          {"Palatino", false},
          {"serif", true}}},
        {"\"DejaVu Serif\",sans-serif", {{"DejaVu Serif", false}, {"sans-serif", true}}},
        {"  Times    New   Roman ,MONOSPACE", {{"Times New Roman", false}, {"monospace", true}}},
        {"'serif', \"monospace\", system-ui",
         {{"serif", false}, {"monospace", false}, {"system-ui", true}}},
        {"'A, B', 'It\\'s'", {{"A, B", false}, {"It's", false}}},
        {"'Caf\\e9 ', Dingbats", {{"Café", false}, {"Dingbats", false}}},
        {"'unterminated", {{"unterminated", false}}},
        {", ,serif,", {{"serif", true}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.families);
        EXPECT_EQ(FontShorthand::parseFamilyList(c.families), c.expected);
    }
}

} // namespace
