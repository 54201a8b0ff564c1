/*
 * Tests TextElement, which reads a small inline markup into styled TextSpan runs, measures them
 * through the ChantContext's measurer, fits them to a width by wrapping or shrinking, and writes
 * an SVG text node. Each test uses a Fixture whose RecordingMeasurer logs every font shorthand it
 * is asked for, so tests can check font choice as well as sizes. The usual path is construction,
 * then optionally setMaxWidth, then createSvgNode handed to SvgWriter. recalculateMetrics returns
 * the element to its unwrapped state, so tests call it between fittings to check that a fit can be
 * redone.
 */
#include "drawing/TextElement.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/SvgWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace neumora;

namespace {

// The fixed measurer, keeping the font shorthands it was asked for; it can
// also answer without ink extents or with ink left of the start.
class RecordingMeasurer : public FixedTextMeasurer {
public:
    // Every font passed in, in call order. Tests clear it before the calls they inspect.
    std::vector<std::string> fonts;
    // When false, metrics carry no ink extents, and the heights then follow the font size, as
    // MeasuresWithoutInkAndForAnInitial checks.
    bool ink = true;
    // Ink to the left of the start. In the tests only the drop cap is shown to take it into
    // account.
    double inkLeft = 0;

    // Advances and heights come from the fixed measurer. Only the ink fields are overridden, so
    // ink false also forces inkLeft to 0.
    TextMetrics measureText(std::u16string_view text, const std::string& font) override {
        fonts.push_back(font);
        TextMetrics m = FixedTextMeasurer::measureText(text, font);
        m.hasInk = ink;
        m.inkLeft = ink ? inkLeft : 0;
        return m;
    }
};

// The shared_ptr lets tests change ink or read fonts after the context holds the measurer.
struct Fixture {
    std::shared_ptr<RecordingMeasurer> measurer = std::make_shared<RecordingMeasurer>();
    // Members are built in declaration order, so measurer already exists when the context takes
    // it. Swapping the two would hand the context an empty pointer.
    ChantContext ctxt{measurer};
};

// Subtitles are 16px: every character advances 8, ink 12 up and 4 down.
TextElement makeText(ChantContext& ctxt, const std::string& markup,
                     TextType type = TextType::subtitle) {
    // Tests write markup in UTF-8 and convert it to the UTF-16 that TextElement takes.
    return TextElement(ctxt, toUtf16(markup), type);
}

// Its one change is shrinksToFit, which lets setMaxWidth scale the lyric down instead of wrapping.
class ShrinkingText : public TextElement {
public:
    ShrinkingText(ChantContext& ctxt, const std::string& markup)
        : TextElement(ctxt, toUtf16(markup), TextType::lyric) {}

protected:
    bool shrinksToFit() const override { return true; }
};

class InitialText : public TextElement {
public:
    InitialText(ChantContext& ctxt, const std::string& markup)
        : TextElement(Deferred{}, TextType::subtitle, "middle", std::nullopt) {
        generateSpansFromText(ctxt, toUtf16(markup));
        recalculateMetrics(ctxt);
    }

protected:
    bool isDropCap() const override { return true; }
};

// The runs as "text" pieces, "|" in front of each run that starts a line.
std::string lines(const TextElement& element) {
    // For example, "Gloria in excelsis Deo" wrapped at 150 gives "Gloria in|excelsis Deo". The
    // first run starts no line, so it has no leading bar.
    std::string out;
    for (const TextSpan& span : element.spans) {
        if (span.startsLine()) out += '|';
        out += toUtf8(span.text);
    }
    return out;
}

std::string serialize(ChantContext& ctxt, TextElement& element) {
    return SvgWriter::serialize(*element.createSvgNode(ctxt));
}

// Expected property sets for b, i (also _ and e), c (also ^ and the lone asterisk), special signs,
// and % small caps.
const PropertyMap bold{{"font-weight", "bold"}};
const PropertyMap italic{{"font-style", "italic"}};
const PropertyMap boldItalic{{"font-style", "italic"}, {"font-weight", "bold"}};
const PropertyMap rubric{{"fill", "#d00"}, {"class", "rubric"}};
// Signs get the rubric fill and class plus their own font family list.
const PropertyMap sign{{"font-family", "'Neumora Signs', 'EB Garamond 12', 'EB Garamond', serif"},
                       {"fill", "#d00"},
                       {"class", "rubric"}};
const PropertyMap smallCaps{{"font-variant", "small-caps"},
                            {"font-variant-caps", "small-caps"},
                            {"font-feature-settings", "'smcp'"},
                            {"-webkit-font-feature-settings", "'smcp'"}};

} // namespace

TEST(TextElement, ReadsMarkupIntoRuns) {
    // index is where the run's text begins in the markup, counted in UTF-16 units. So
    // "magnár<e>um" puts "um" at 9: six letters plus the three-unit tag.
    struct Run {
        std::string text;
        int index;
        PropertyMap properties;
        // The tags open around the run, innermost last. A tag may appear twice, as "_a<b>b_c"
        // shows with i, b, i.
        std::vector<std::string> activeTags;
        // How many breaks come before the run: two in "A<BR/><br><b>B</b>". A trailing break
        // counts for nothing.
        int newLine = 0;
    };
    struct Case {
        std::string markup;
        std::string plainText;
        std::vector<Run> runs;
    };
    // Runs split wherever styling or open tags change, or a line starts. Markup that is only a
    // sign keeps its run but leaves the plain text empty, as the "*", "+" and "†" cases show.
    const Case cases[] = {
        {"Ky<b>ri</b>e", "Kyrie", {{"Ky", 0, {}, {}}, {"ri", 5, bold, {"b"}}, {"e", 11, {}, {}}}},
        {"a \t\n\u00a0 b", "a b", {{"a b", 0, {}, {}}}},
        // asterisks: paired as bold, lone as a sign, alone as a directive
        {"*Alleluia* ij.", "Alleluia ij.", {{"Alleluia", 1, bold, {"b"}}, {" ij.", 10, {}, {}}}},
        {"a * b", "a * b", {{"a ", 0, {}, {}}, {"*", 2, rubric, {}}, {" b", 3, {}, {}}}},
        {"*a* *b*", "a b", {{"a", 1, bold, {"b"}}, {" ", 3, {}, {}}, {"b", 5, bold, {"b"}}}},
        {"x ** y",
         "x ** y",
         {{"x ", 0, {}, {}}, {"*", 2, rubric, {}}, {"*", 3, rubric, {}}, {" y", 4, {}, {}}}},
        {"a *<v>*</v>", "a **", {{"a ", 0, {}, {}}, {"*", 2, rubric, {}}, {"*", 3, {}, {}}}},
        {"*", "", {{"*", 0, rubric, {}}}},
        {"+", "", {{"†", 0, rubric, {}}}},
        {"†", "", {{"†", 0, {}, {}}}},
        {"a + b", "a † b", {{"a ", 0, {}, {}}, {"†", 2, rubric, {}}, {" b", 3, {}, {}}}},
        // groups: reopening the innermost is dropped, closes may come out of order
        {"<i>a<i>b</i>c</i>",
         "abc",
         {{"a", 3, italic, {"i"}}, {"b", 7, italic, {"i"}}, {"c", 12, {}, {}}}},
        {"<i>a_b_c</i>",
         "abc",
         {{"a", 3, italic, {"i"}}, {"b", 5, italic, {"i"}}, {"c", 7, italic, {"i"}}}},
        {"_a<b>b_c</b>",
         "abc",
         {{"a", 1, italic, {"i"}},
          {"b", 5, boldItalic, {"i", "b"}},
          {"c", 7, boldItalic, {"i", "b", "i"}}}},
        {"<b>a<i>b</b>c",
         "abc",
         {{"a", 3, bold, {"b"}},
          {"b", 7, {{"font-weight", "bold"}, {"font-style", "italic"}}, {"b", "i"}},
          {"c", 12, italic, {"i"}}}},
        {"a</i>b", "ab", {{"a", 0, {}, {}}, {"b", 5, {}, {}}}},
        {"<B>x</B>", "x", {{"x", 3, {}, {"B"}}}},
        {"magnár<e>um</e>", "magnárum", {{"magnár", 0, {}, {}}, {"um", 9, italic, {"e"}}}},
        {"<eu>E u o</eu>", "E u o", {{"E u o", 4, {}, {"eu"}}}},
        {"<nlba>ij.</nlba>", "ij.", {{"ij.", 6, {}, {"nlba"}}}},
        {"<c>Ps.</c>", "Ps.", {{"Ps.", 3, rubric, {"c"}}}},
        {"^R^", "R", {{"R", 1, rubric, {"c"}}}},
        {"%x%",
         "x",
         {{"x",
           1,
           {{"font-variant", "small-caps"},
            {"font-variant-caps", "small-caps"},
            {"font-feature-settings", "'smcp'"},
            {"-webkit-font-feature-settings", "'smcp'"}},
           {"sc"}}}},
        {"<font family=\"Arial\" fill=\"red\" class=\"k\">x</font>",
         "x",
         {{"x", 42, {{"font-family", "Arial"}, {"fill", "red"}, {"class", "k"}}, {"font"}}}},
        {"<C FILL=\"blue\">x</C>", "x", {{"x", 15, {{"fill", "blue"}}, {"C"}}}},
        {"<c fill=\"blue\">x</c>",
         "x",
         {{"x", 15, {{"fill", "blue"}, {"class", "rubric"}}, {"c"}}}},
        // a value that would end its declaration is not taken
        {"<font fill=\"red;stroke:blue\">x</font>", "x", {{"x", 29, {}, {"font"}}}},
        // markup this reader does not know is left out, never drawn
        {"<b >x", "x", {{"x", 4, {}, {}}}},
        {"<bold>x", "x", {{"x", 6, {}, {}}}},
        {"a<clear>b", "ab", {{"a", 0, {}, {}}, {"b", 8, {}, {}}}},
        {"a < b", "a < b", {{"a < b", 0, {}, {}}}},
        // special signs and vowels
        {"℣. Deus", "℣. Deus", {{"℣", 0, sign, {}}, {". Deus", 1, {}, {}}}},
        {"℟ x", "℟ x", {{"℟", 0, sign, {}}, {" x", 1, {}, {}}}},
        {"R/. Amen", "℟. Amen", {{"℟", 0, sign, {}}, {". Amen", 2, {}, {}}}},
        {"<sp>v/</sp>", "℣", {{"℣", 0, sign, {}}}},
        {"<sp>R/</sp>. Amen", "℟. Amen", {{"℟", 0, sign, {}}, {". Amen", 11, {}, {}}}},
        {"<sp>A/</sp>", "Ⱥ", {{"Ⱥ", 0, sign, {}}}},
        {"<c>a<SP>V/</SP></c>",
         "a℣",
         {{"a", 3, rubric, {"c"}},
          {"℣",
           4,
           {{"fill", "#d00"},
            {"class", "rubric"},
            {"font-family", "'Neumora Signs', 'EB Garamond 12', 'EB Garamond', serif"}},
           {"c"}}}},
        {"cit. <sp>*</sp>", "cit. *", {{"cit. ", 0, {}, {}}, {"*", 5, rubric, {}}}},
        {"<sp>+</sp>", "†", {{"†", 0, rubric, {}}}},
        {"<sp>ae</sp>", "æ", {{"æ", 0, {}, {}}}},
        {"<sp>oe</sp>", "œ", {{"œ", 0, {}, {}}}},
        {"<sp>'ae</sp>", "ǽ", {{"ǽ", 0, {}, {}}}},
        {"<sp>OE</sp>", "Œ", {{"Œ", 0, {}, {}}}},
        {"c<sp>'e</sp>li", "céli", {{"c", 0, {}, {}}, {"é", 1, {}, {}}, {"li", 12, {}, {}}}},
        {"<sp>~</sp>", "∼", {{"∼", 0, {}, {}}}},
        {"<sp>x</sp>a", "a", {{"a", 10, {}, {}}}},
        // verbatim text: typesetting commands become what they print
        {"<v>\\grecross</v>", "†", {{"†", 0, rubric, {}}}},
        {"<v>{greextra}{Unknown}</v>", "", {}},
        {"a<v>x\\grecross<b>*y</v>z",
         "ax†<b>*yz",
         {{"a", 0, {}, {}},
          {"x", 1, {}, {}},
          {"†", 5, rubric, {}},
          {"<b>*y", 14, {}, {}},
          {"z", 23, {}, {}}}},
        {"<b><v>{greextra}{StarSix}</v>",
         "*",
         {{"*", 3, {{"font-weight", "bold"}, {"fill", "#d00"}, {"class", "rubric"}}, {"b"}}}},
        {"<v>\\greheightstar</v>", "*", {{"*", 0, rubric, {}}}},
        {"<v>{\\scriptsize\\itshape t.p.\\ }</v>", "t.p. ", {{"t.p. ", 0, italic, {}}}},
        {"<v>\\ddag</v>", "‡", {{"‡", 0, rubric, {}}}},
        {"glóri<v>\\aci{e}</v>", "glórie", {{"glóri", 0, {}, {}}, {"e", 5, {}, {}}}},
        {"<v>\\pr{i}</v>n", "in", {{"i", 0, {}, {}}, {"n", 13, {}, {}}}},
        {"<v>\\textit{Ps.}\\vspace{2mm}\\Vbar</v>",
         "Ps.℣",
         {{"Ps.", 0, italic, {}}, {"℣", 27, sign, {}}}},
        {"<v>\\textsc{Amen}</v>", "Amen", {{"Amen", 0, smallCaps, {}}}},
        {"<v>\\'e\\ae{}</v>", "éæ", {{"éæ", 0, {}, {}}}},
        // line breaks
        {"A<br>B", "AB", {{"A", 0, {}, {}}, {"B", 5, {}, {}, 1}}},
        {"A<BR/><br><b>B</b>", "AB", {{"A", 0, {}, {}}, {"B", 13, bold, {"b"}, 2}}},
        {"A<br>", "A", {{"A", 0, {}, {}}}},
        // nothing but markup
        {"", "", {}},
        {"<b></b><i><br></i>", "", {}},
    };
    // All cases share one Fixture, so each expectation must hold after the cases before it.
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextElement element = makeText(f.ctxt, c.markup);
        EXPECT_EQ(toUtf8(element.text), c.plainText);
        // ASSERT ends this case on a count mismatch, so the loop below never indexes past either
        // vector.
        ASSERT_EQ(element.spans.size(), c.runs.size());
        for (size_t k = 0; k < c.runs.size(); ++k) {
            SCOPED_TRACE(k);
            const TextSpan& span = element.spans[k];
            EXPECT_EQ(toUtf8(span.text), c.runs[k].text);
            EXPECT_EQ(span.index, c.runs[k].index);
            EXPECT_TRUE(span.properties == c.runs[k].properties);
            EXPECT_EQ(span.activeTags, c.runs[k].activeTags);
            EXPECT_EQ(span.newLine, c.runs[k].newLine);
        }
    }
}

// The context decides how ℣ looks: its replacement text, the text before and after it, and its
// properties. A lone asterisk takes asteriskProperties in place of the rubric default.
TEST(TextElement, SpecialSignsFollowTheContext) {
    Fixture f;
    f.ctxt.specialCharMap[u'℣'] = u"V";
    f.ctxt.textBeforeSpecialChar = u"(";
    f.ctxt.textAfterSpecialChar = u")";
    f.ctxt.asteriskProperties = {{"fill", "red"}};
    TextElement element = makeText(f.ctxt, "<b>℣</b> a * b");
    EXPECT_EQ(lines(element), "(V) a * b");
    PropertyMap expected = bold;
    // The sign run keeps the bold of its enclosing tag, with the context's sign properties merged
    // in.
    expected.merge(f.ctxt.specialCharProperties);
    EXPECT_TRUE(element.spans[0].properties == expected);
    EXPECT_TRUE(element.spans[2].properties == f.ctxt.asteriskProperties);
}

TEST(TextElement, MeasuresLinesAndInk) {
    struct Case {
        std::string markup;
        double width, height, originX, originY;
        int numLines;
    };
    // Subtitles are 16px with ink 12 up and 4 down. "Kyrie" is 5×8=40 wide and 16 high, with the
    // baseline at 12. Each extra line adds 16, and the width is the widest line, "Bcd" at 3×8=24.
    const Case cases[] = {
        {"Kyrie", 40, 16, 0, 12, 1},
        {"A<br>Bcd", 24, 32, 0, 12, 2},
        {"Abc<br><br>D", 24, 48, 0, 12, 3},
        {"<font family=\"x\">ab</font>cd", 32, 16, 0, 12, 1},
        {"", 0, 0, 0, 0, 1},
        {"<b></b>", 0, 0, 0, 0, 1},
    };
    // Empty text measures zero every way, yet still counts as one line.
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextElement element = makeText(f.ctxt, c.markup);
        EXPECT_EQ(element.bounds.x, 0);
        EXPECT_EQ(element.bounds.y, 0);
        EXPECT_EQ(element.bounds.width, c.width);
        EXPECT_EQ(element.bounds.height, c.height);
        EXPECT_EQ(element.origin.x, c.originX);
        EXPECT_EQ(element.origin.y, c.originY);
        EXPECT_EQ(element.numLines, c.numLines);
    }
}

TEST(TextElement, MeasuresWithoutInkAndForAnInitial) {
    Fixture f;
    // Without ink, widths are still the advances: the wider line "ab" is 2×8=16. Two lines of 16
    // make 32, and the baseline sits at 16 instead of 12.
    f.measurer->ink = false;
    TextElement plain = makeText(f.ctxt, "ab<br>c");
    // Each line is one size high, its bottom on the baseline.
    EXPECT_EQ(plain.bounds.width, 16);
    EXPECT_EQ(plain.bounds.height, 32);
    EXPECT_EQ(plain.origin.y, 16);

    f.measurer->ink = true;
    f.measurer->inkLeft = 3;
    TextElement text = makeText(f.ctxt, "W");
    // Only the drop cap counts ink left of the start. The plain W stays 8 wide, while the initial
    // is 8+3=11 with its origin moved right by 3.
    InitialText initial(f.ctxt, "W");
    EXPECT_EQ(text.bounds.width, 8);
    EXPECT_EQ(initial.bounds.width, 11);
    EXPECT_EQ(initial.origin.x, 3);
    // The height still comes from the ink: 12 up plus 4 down.
    EXPECT_EQ(initial.bounds.height, 16);
}

TEST(TextElement, MeasuresPrefixesWithEachRunsFont) {
    Fixture f;
    // The "u" style halves the size, so its run measures at 8px, and % opens small caps.
    f.ctxt.fontStyleDictionary["u"].set("font-size", "50%");
    TextElement element = makeText(f.ctxt, "Ky<i><b>%ri%</b></i><u>e</u>");
    const std::string family = ChantContext::defaultFont;

    f.measurer->fonts.clear();
    // A prefix is measured run by run, each run in its own font. Here that is "Ky" at 16px plus
    // "r" in the italic small-caps bold font: 3×8=24 from two measurer calls.
    EXPECT_EQ(element.measureSubstring(f.ctxt, 3), 24);
    EXPECT_EQ(f.measurer->fonts, (std::vector<std::string>{
                                     "16px " + family, "italic small-caps bold 16px " + family}));
    EXPECT_EQ(element.measureSubstring(f.ctxt, 0), 0);
    // With no length the whole text is measured: four characters at 8 plus the half-size "e" at 4,
    // so 36.
    EXPECT_EQ(element.measureSubstring(f.ctxt), 36);
    EXPECT_EQ(f.measurer->fonts.back(), "8px " + family);

    // resize scales every run's font. The full runs measure at 8px and the "u" run at 4px, so
    // 4×4+2=18.
    element.resize = 0.5;
    f.measurer->fonts.clear();
    EXPECT_EQ(element.measureSubstring(f.ctxt), 18);
    EXPECT_EQ(f.measurer->fonts.front(), "8px " + family);
    EXPECT_EQ(f.measurer->fonts.back(), "4px " + family);
}

TEST(TextElement, WrapsAtTheLastSpaceThatFits) {
    struct Case {
        std::string markup;
        double maxWidth;
        std::string lines;
        int numLines;
    };
    // Titles are 24px: every character advances 12.
    const Case cases[] = {
        {"Gloria in excelsis Deo", 150, "Gloria in|excelsis Deo", 2},
        {"Gloria in excelsis Deo", 264, "Gloria in excelsis Deo", 1},
        {"aa bb cc dd", 60, "aa bb|cc dd", 2},
        {"aaaa bbbb cccc dddd", 60, "aaaa|bbbb|cccc|dddd", 4},
        {"a verylongword b c", 60, "a|verylongword|b|c", 4},
        {"<b>aaaa </b>bbbb", 60, "aaaa|bbbb", 2},
        {"aaaa <br>bbbb cc", 60, "aaaa |bbbb|cc", 3},
        {"unbreakable", 60, "unbreakable", 1},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextElement element = makeText(f.ctxt, c.markup, TextType::title);
        const std::string unwrapped = lines(element);
        const double width = element.bounds.width;

        // The break goes at the last space that still fits. For the first case at 150, "Gloria in"
        // is 9×12=108, while "Gloria in excelsis" would be 216. The space broken at is dropped,
        // though a space before a <br> is kept. A word wider than the limit gets a line of its
        // own.
        element.setMaxWidth(f.ctxt, c.maxWidth);
        EXPECT_EQ(lines(element), c.lines);
        EXPECT_EQ(element.numLines, c.numLines);
        // Plain titles never shrink, so wrapping leaves resize unset.
        EXPECT_FALSE(element.resize.has_value());
        // Only a word longer than the width may stick out.
        if (c.numLines > 1 && c.markup.find("long") == std::string::npos) {
            EXPECT_LE(element.bounds.width, c.maxWidth);
        }

        // Measuring again gives back the spaces and the one line; wrapping
        // again gives the same lines, with no leftover runs.
        const size_t runs = element.spans.size();
        element.recalculateMetrics(f.ctxt);
        EXPECT_EQ(element.bounds.width, width);
        // A <br> from the markup survives re-measuring, so those cases return to two lines, not
        // one.
        EXPECT_EQ(element.numLines, c.markup.find("<br>") == std::string::npos ? 1 : 2);
        EXPECT_EQ(lines(element), unwrapped);
        element.setMaxWidth(f.ctxt, c.maxWidth);
        EXPECT_EQ(lines(element), c.lines);
        EXPECT_EQ(element.spans.size(), runs);
    }
}

TEST(TextElement, WrapIsWrittenAsNewLines) {
    Fixture f;
    TextElement title = makeText(f.ctxt, "Gloria in excelsis Deo", TextType::title);
    title.setMaxWidth(f.ctxt, 150);
    title.recalculateMetrics(f.ctxt);
    title.setMaxWidth(f.ctxt, 150); // a second fitting starts from the unwrapped text
    EXPECT_EQ(lines(title), "Gloria in|excelsis Deo");
    EXPECT_TRUE(title.needsLayout);
    // The width is the wider line, "excelsis Deo" at 12×12=144, and two 24px lines give 48.
    EXPECT_EQ(title.bounds.width, 144);
    EXPECT_EQ(title.bounds.height, 48);
    // Each wrapped line after the first becomes a tspan that moves down 1.1em and back to x 0.
    // Both pieces keep source index 0, the start of the run they were cut from.
    EXPECT_EQ(
        serialize(f.ctxt, title),
        "<text xmlns=\"http://www.w3.org/2000/svg\" x=\"0\" y=\"0\" class=\"title\" "
        "text-anchor=\"start\" style=\"\"><tspan source-index=\"0\" style=\"\">Gloria in</tspan>"
        "<tspan source-index=\"0\" style=\"\" dy=\"1.1em\" x=\"0\">excelsis Deo</tspan></text>");
}

TEST(TextElement, RightAlignsEveryLineAtTheFirstLinesWidth) {
    Fixture f;
    TextElement two = makeText(f.ctxt, "aa bb cc", TextType::title);
    // With 40 as the third argument, the expected lines show the first line holding only "aa" (24
    // wide), since "aa bb" is 60. Each xOffset is 40 minus its line's width, 40−24=16 and
    // 40−60=−20, so every line ends at 40.
    two.setMaxWidth(f.ctxt, 60, 40);
    EXPECT_EQ(lines(two), "aa|bb cc");
    EXPECT_TRUE(two.rightAligned);
    EXPECT_EQ(two.spans[0].xOffset, 16);
    EXPECT_EQ(two.spans[1].xOffset, -20);
    two.bounds.x = 5;
    // Offsets are written relative to bounds.x: 5+16=21 and 5−20=−15.
    std::string svg = serialize(f.ctxt, two);
    EXPECT_NE(svg.find("<tspan source-index=\"0\" style=\"\" x=\"21\">aa</tspan>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("dy=\"1.1em\" x=\"-15\">bb cc</tspan>"), std::string::npos) << svg;

    TextElement three = makeText(f.ctxt, "aa bb cc dd", TextType::title);
    three.setMaxWidth(f.ctxt, 60, 40);
    EXPECT_EQ(lines(three), "aa|bb cc|dd");
    EXPECT_TRUE(three.rightAligned);
    // The last line "dd" is 24 wide, so it also gets 40−24=16.
    EXPECT_EQ(three.spans[2].xOffset, 16);

    // Re-measuring clears the right alignment and every line's offset.
    three.recalculateMetrics(f.ctxt);
    EXPECT_FALSE(three.rightAligned);
    for (const TextSpan& span : three.spans)
        EXPECT_FALSE(span.xOffset.has_value());
}

TEST(TextElement, LyricShrinksWhenItNearlyFits) {
    struct Case {
        bool lyric;
        double ratio;
        std::optional<double> resize;
        std::string lines;
    };
    const Case cases[] = {
        {true, 0.9, 0.9, "Kyrie eleison"},
        {true, 0.85, 0.85, "Kyrie eleison"},
        {true, 0.8, std::nullopt, "Kyrie|eleison"},
        {false, 0.9, std::nullopt, "Kyrie|eleison"},
    };
    Fixture f;
    f.ctxt.textStyle(TextType::lyric).size = 20; // every character advances 10
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lyric << " " << c.ratio);
        std::unique_ptr<TextElement> element =
            c.lyric ? std::make_unique<ShrinkingText>(f.ctxt, "Kyrie eleison")
                    : std::make_unique<TextElement>(f.ctxt, u"Kyrie eleison", TextType::lyric);
        // The unbroken line is 13×10=130, so ratio is the share of it allowed. At 0.9 and 0.85 the
        // lyric shrinks, with resize equal to the ratio. At 0.8 it wraps instead, and so does the
        // plain TextElement at 0.9.
        const double maxWidth = 130 * c.ratio;
        element->setMaxWidth(f.ctxt, maxWidth);
        EXPECT_EQ(element->resize, c.resize);
        EXPECT_EQ(lines(*element), c.lines);
        // The small tolerance absorbs rounding in the scaled width.
        EXPECT_LE(element->bounds.width, maxWidth + 1e-9);
        const std::string svg = serialize(f.ctxt, *element);
        if (c.resize) {
            // The written size is 20 times resize, truncated to an int: 0.9 gives 18.
            const std::string size = "font-size=\"" + std::to_string(int(20 * *c.resize)) + "\"";
            EXPECT_NE(svg.find(size), std::string::npos) << svg;
        } else {
            EXPECT_EQ(svg.find("font-size"), std::string::npos) << svg;
        }
    }
}

TEST(TextElement, WritesTextAndRunAttributes) {
    Fixture f;
    // The base class is written before the type's class and the fill goes into style, while the
    // empty stroke is left out.
    f.ctxt.baseTextStyle = {{"class", "base"}, {"fill", "#333"}, {"stroke", ""}};
    // The last two arguments give the anchor and the element's source index, which is written
    // first on the text node.
    TextElement element(f.ctxt, u"<c>Ps.</c> 1", TextType::subtitle, "middle", 7);
    element.bounds.x = 10;
    element.bounds.y = 20.5;
    // A run's textLength is written with lengthAdjust spacingAndGlyphs. The expected output shows
    // that run also carrying the element's y.
    element.spans.back().textLength = 12;
    EXPECT_EQ(
        serialize(f.ctxt, element),
        "<text xmlns=\"http://www.w3.org/2000/svg\" source-index=\"7\" x=\"10\" y=\"20.5\" "
        "class=\"base subtitle\" text-anchor=\"middle\" style=\"fill: #333;\">"
        "<tspan source-index=\"3\" class=\"rubric\" style=\"fill: #d00;\">Ps.</tspan>"
        "<tspan source-index=\"10\" style=\"\" textLength=\"12\" lengthAdjust=\"spacingAndGlyphs\" "
        "y=\"20.5\"> 1</tspan></text>");

    // With no type and no runs, the text node is written self-closed with only the base class and
    // style.
    TextElement empty(f.ctxt, u"<b></b>", std::nullopt);
    EXPECT_EQ(serialize(f.ctxt, empty),
              "<text xmlns=\"http://www.w3.org/2000/svg\" x=\"0\" y=\"0\" class=\"base\" "
              "text-anchor=\"start\" style=\"fill: #333;\"/>");
}

TEST(TextElement, LineBreaksAreWrittenAsEmsDown) {
    struct Case {
        std::string markup;
        std::string dy;
        int numLines;
    };
    // Consecutive breaks become one jump of 1.1em per break. Three breaks give 3×1.1, written with
    // all the double's digits.
    const Case cases[] = {
        {"A<br>B", "1.1em", 2},
        {"A<br><br>B", "2.2em", 3},
        {"A<br><br><br>B", "3.3000000000000003em", 4},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextElement element = makeText(f.ctxt, c.markup);
        element.bounds.x = 4;
        EXPECT_EQ(element.numLines, c.numLines);
        SvgNodePtr node = element.createSvgNode(f.ctxt);
        // However many breaks there are, only two runs result. The first has no dy, and the second
        // starts again at bounds.x.
        ASSERT_EQ(node->children.size(), 2u);
        EXPECT_EQ(node->children[0]->getAttribute("dy"), nullptr);
        EXPECT_EQ(*node->children[1]->getAttribute("dy"), c.dy);
        EXPECT_EQ(*node->children[1]->getAttribute("x"), "4");
    }
}

TEST(TextElement, WrittenTextNeverBecomesMarkup) {
    Fixture f;
    // Each markup tries to carry a script tag in through a class, a font family or verbatim text.
    // The check is only that neither "<script" nor "</script" appears in the written SVG.
    const char* hostile[] = {
        "<script>alert(1)</script>",
        "<c class=\"a><script>x</script>\">y</c>",
        "<v><script>&amp;</v>",
        "<font family=\"a&quot;><script>\">z</font>",
    };
    for (const char* markup : hostile) {
        SCOPED_TRACE(markup);
        TextElement lyric = makeText(f.ctxt, markup, TextType::lyric);
        const std::string svg = serialize(f.ctxt, lyric);
        EXPECT_EQ(svg.find("<script"), std::string::npos) << svg;
        EXPECT_EQ(svg.find("</script"), std::string::npos) << svg;
    }
    // A tag this reader does not know is left out; verbatim text keeps it,
    // escaped.
    EXPECT_EQ(toUtf8(makeText(f.ctxt, "<script>", TextType::lyric).text), "");
    TextElement lyric = makeText(f.ctxt, "<v><script></v>", TextType::lyric);
    EXPECT_EQ(toUtf8(lyric.text), "<script>");
    EXPECT_NE(serialize(f.ctxt, lyric).find(">&lt;script&gt;</tspan>"), std::string::npos);
}
