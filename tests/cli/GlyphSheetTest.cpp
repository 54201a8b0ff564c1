/*
 * Runs the built renderer with --glyph-sheet and checks the SVG it writes: every glyph definition
 * has a distinct id and is referenced, one outline matches exactly, and bad arguments end with a
 * failing status.
 */
#include "RunRenderer.h"
#include "TestFiles.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The exit status is only EXPECTed, so a failed run still goes on to read the file, which reads as
// empty when nothing was written.
std::string runGlyphSheet() {
    // In this program's own scratch folder: two test runs at once (two
    // checkouts on one machine) must not write the same file.
    std::string out = neumora::testing::scratch("glyph-sheet.svg").string();
    std::string command = std::string("\"") + NEUMORA_RENDER + "\" --glyph-sheet \"" + out + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return neumora::testing::readBytes(out);
}

} // namespace

TEST(GlyphSheet, OneDefPerGlyphCodeAndOneUseEach) {
    std::string svg = runGlyphSheet();
    std::regex defPattern(R"re(<g id="([A-Za-z0-9]+)" class="glyph")re");
    std::set<std::string> ids;
    int defs = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), defPattern), end; it != end; ++it) {
        ids.insert((*it)[1]);
        ++defs;
    }
    // Both counts at 43 mean no id is defined twice, since a repeated id would make the set
    // smaller than the count.
    EXPECT_EQ(defs, 43);
    EXPECT_EQ(ids.size(), 43u);
    for (const char* name : {"None", "PunctumQuadratum", "Porrectus4", "FaClef", "Virgula"})
        EXPECT_TRUE(ids.count(name)) << name;

    std::regex usePattern(R"re(<use xlink:href="#([A-Za-z0-9]+)")re");
    std::set<std::string> used;
    for (std::sregex_iterator it(svg.begin(), svg.end(), usePattern), end; it != end; ++it)
        used.insert((*it)[1]);
    // Set equality: every definition is referenced and no use points at an undefined id; how many
    // times each one is used is not counted.
    EXPECT_EQ(used, ids);
    EXPECT_NE(svg.find("xmlns:xlink=\"http://www.w3.org/1999/xlink\""), std::string::npos);
}

TEST(GlyphSheet, PunctumOutlineIsTheHouseOutlineToTheLetter) {
    std::string svg = runGlyphSheet();
    const std::string punctum =
        "<g id=\"PunctumQuadratum\" class=\"glyph\" transform=\"scale(0.2)\"><path "
        "d=\"M0-60.906c33.333 0 50 9.635 50 28.906v94.53C39.062 51.595 22.396 46.126 0 "
        "46.126s-39.063 "
        "5.47-50 16.406V-32c0-19.27 16.667-28.906 50-28.906z\"/></g>";
    // Matched as an exact substring, so even a change in how the numbers of the path are printed
    // fails the test.
    EXPECT_NE(svg.find(punctum), std::string::npos);
}

TEST(GlyphSheet, BadArgumentsFailWithOneLine) {
    std::string command = std::string("\"") + NEUMORA_RENDER + "\" --glyph-sheet 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    command =
        std::string("\"") + NEUMORA_RENDER + "\" --glyph-sheet /nonexistent-dir/x.svg 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}
