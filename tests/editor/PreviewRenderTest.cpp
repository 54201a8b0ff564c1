/*
 * Exercises PreviewRender::render end to end, from GABC text to a serialised SVG string with a
 * status, a shown message and a size. Tests inspect the output as text, with `attributeOfClass`
 * pulling one attribute from the first element of a given class. They cover empty and failing
 * input, the annotation stacking over the initial, layout width against the user's scale, escaping
 * of lyric markup, and how header keys and settings reach the initial's size and colours.
 */
#include "PreviewRender.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <regex>

namespace neumora {
namespace {

using Status = PreviewRender::Status;

// Defaults to an 800-wide container in light mode with default user settings.
PreviewRender::Result render(const std::string& text, UserSettings settings = {},
                             double width = 800, bool darkMode = false) {
    return PreviewRender::render(text, settings, width, darkMode);
}

std::string sample() {
    return testing::sampleGabc();
}

// The value of the first attribute of this name on the first element of this
// class in the serialised drawing.
std::string attributeOfClass(const std::string& svg, const std::string& cssClass,
                             const std::string& name) {
    std::smatch match;
    // The class must match the whole attribute value, so an element carrying several classes is
    // not found.
    std::regex element("<[a-z]+ [^>]*class=\"" + cssClass + "\"[^>]*>");
    if (!std::regex_search(svg, match, element)) return {};
    std::smatch value;
    std::string tag = match.str();
    // The leading space keeps a longer attribute name that ends in `name` from matching.
    if (!std::regex_search(tag, value, std::regex(" " + name + "=\"([^\"]*)\""))) return {};
    return value[1];
}

// Blank-only text counts as empty and is told apart from a render failure. Each status carries its
// own Italian message, and neither yields any SVG.
TEST(PreviewRender, TellsEmptyTextsAndFailuresApart) {
    UserSettings grouping;
    grouping.allVersesToOneLine = true;
    struct Case {
        const char* text;
        bool grouping;
        Status status;
        const char* shown;
    } cases[] = {
        {"", false, Status::empty, "Inserisci notazione GABC per vedere l'anteprima."},
        {" \n\t \n", false, Status::empty, "Inserisci notazione GABC per vedere l'anteprima."},
        {"(c4) a(f)", true, Status::renderError,
         "Errore nel rendering del GABC: Nessun mapping creato dal GABC"},
        {"name: x;\n%%\n", true, Status::renderError,
         "Errore nel rendering del GABC: Nessun mapping creato dal GABC"},
    };
    for (const Case& c : cases) {
        // Two texts fail only when verses are grouped to one line. The same text without grouping
        // draws, as the next test shows.
        auto result = render(c.text, c.grouping ? grouping : UserSettings{});
        EXPECT_EQ(result.status, c.status) << c.text;
        EXPECT_EQ(result.shown, c.shown) << c.text;
        EXPECT_TRUE(result.svg.empty()) << c.text;
    }
}

TEST(PreviewRender, TextWithoutSeparatorDrawsWithoutNotesWhenNotGrouped) {
    auto result = render("(c4) a(f)");
    ASSERT_EQ(result.status, Status::drawn);
    EXPECT_EQ(result.svg.find("#PunctumQuadratum"), std::string::npos);
}

TEST(PreviewRender, DrawsTheSampleHymnWithItsAnnotationsOverTheInitial) {
    auto result = render(sample());
    ASSERT_EQ(result.status, Status::drawn) << result.shown;
    // rfind with position 0 only matches at the start, so the output must begin with the svg
    // element.
    EXPECT_EQ(result.svg.rfind("<svg ", 0), 0u);
    EXPECT_GT(result.width, 0);
    EXPECT_GT(result.height, 0);
    auto hymnus = result.svg.find(">Hymnus</text>");
    auto second = result.svg.find(">II</text>");
    ASSERT_NE(hymnus, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The annotations are inserted from last to first, so "II" is serialised before "Hymnus".
    EXPECT_LT(second, hymnus) << "the last annotation is inserted first";
    EXPECT_EQ(attributeOfClass(result.svg, "annotation", "fill"), "#cc0000");
}

// Only the source positions move, with the text they point into.
TEST(PreviewRender, HeaderKeysOtherThanAnnotationsAndInitialStyleChangeNothing) {
    std::string text = sample();
    std::string withKeys = "name: Ut queant laxis;\nmode: 2;\n" + text;
    // Prepending header lines shifts every source offset. Stripping the offsets leaves only
    // differences the header keys might have caused.
    const std::regex positions(" source-index=\"[0-9]+\"");
    EXPECT_EQ(std::regex_replace(render(withKeys).svg, positions, ""),
              std::regex_replace(render(text).svg, positions, ""));
}

TEST(PreviewRender, LaysOutAtTheContainerWidthOverTheScale) {
    UserSettings settings;
    settings.scale = 2;
    // The layout width is the container width over the scale: 400 / 2 = 200. A zero width falls
    // back to 400 at scale 2, as if the container were 800 wide.
    auto half = render(sample(), settings, 400);
    ASSERT_EQ(half.status, Status::drawn);
    EXPECT_DOUBLE_EQ(half.width, 200);
    auto fallback = render(sample(), settings, 0);
    EXPECT_DOUBLE_EQ(fallback.width, 400);
}

// Markup in lyrics must come out escaped as text. A literal "<img" or "<script" in the SVG would
// mean it became an element.
TEST(PreviewRender, MarkupInLyricsStaysText) {
    auto result =
        render("%%\n(c4) <img src=x onerror=alert(1)>(f) <script>alert(2)</script>(g) x\"y'(h)");
    ASSERT_EQ(result.status, Status::drawn) << result.shown;
    EXPECT_EQ(result.svg.find("<img"), std::string::npos);
    EXPECT_EQ(result.svg.find("<script"), std::string::npos);
}

// The size appears in the stylesheet rule for .dropCap. With no header and scale 1 it is 60px, and
// 60 × 1.5 gives 90px. The other rows fix the sizes for initial-style 0 and 2.
TEST(PreviewRender, InitialSizeFollowsTheHeaderAndTheUsersScale) {
    struct Case {
        const char* header;
        double scale;
        const char* size;
    } cases[] = {
        {"", 1, "60px"},
        {"initial-style: 1;\n", 1.5, "90px"},
        {"initial-style: 0;\n", 1, "40px"},
        {"initial-style: 2;\n", 0.5, "40px"},
    };
    for (const Case& c : cases) {
        UserSettings settings;
        settings.dropCapScale = c.scale;
        auto result = render(std::string(c.header) + "%%\n(c4) Al(f)le(g)", settings);
        ASSERT_EQ(result.status, Status::drawn);
        EXPECT_NE(
            result.svg.find(
                std::string(".dropCap{fill:#000000;font-family:'Garamond', serif;font-size:") +
                c.size),
            std::string::npos)
            << c.header << " x" << c.scale;
    }
}

TEST(PreviewRender, ColoursFollowTheSettingsAndDarkMode) {
    UserSettings settings;
    settings.staffColor = "#ff0000";
    settings.dropCapColor = "#0000ff";
    // An explicit initial colour holds in dark mode too. Only the default black gives way to
    // white, as the last check shows.
    for (bool dark : {false, true}) {
        auto result = render(sample(), settings, 800, dark);
        ASSERT_EQ(result.status, Status::drawn);
        EXPECT_EQ(attributeOfClass(result.svg, "staffLine", "stroke"), "#ff0000");
        EXPECT_EQ(attributeOfClass(result.svg, "dropCap", "fill"), "#0000ff");
    }
    UserSettings defaults;
    EXPECT_EQ(attributeOfClass(render(sample(), defaults, 800, true).svg, "dropCap", "fill"),
              "#ffffff");
}

} // namespace
} // namespace neumora
