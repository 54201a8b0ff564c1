#include "PreviewRender.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace neumora {
namespace {

struct Expected {
    int line;
    int column;
    const char* messageStart; // the message begins with it
};

// Each broken text lists exactly these problems, placed as the user sees them
// in the text box (lines and columns from 1, "€" and "𝄞" counting once).
TEST(ProblemList, PlacesEachProblemWhereTheUserWroteIt) {
    struct Case {
        const char* text;
        std::vector<Expected> problems;
    };
    const Case cases[] = {
        {"%%\n(c4) Ky(f)ri(g)e(h)", {}},
        {"name: Kyrie;\n%%\n(c4) Ky(f)ri(g)e(h)", {}},
        // A stray ")" in the lyric.
        {"%%\n(c4) Ky)ri(g)e(h)", {{2, 8, "«)» senza «(»"}}},
        // A "(" never closed: the next "(" starts a new group.
        {"%%\n(c4) Ky(f ri(g)e(h)", {{2, 8, "«(» senza «)»"}}},
        {"%%\n(c4) Ky(f)ri(g", {{2, 13, "«(» senza «)»"}}},
        // Notation the reader skips, after blanks and joined lines.
        {"%%\n  (c4) Ky(f)\n   ri(g?q)e(h)", {{3, 8, "Notazione non riconosciuta: «?q»"}}},
        {"%%\n(c4) K€y(f)ri(gnn)e(h)", {{2, 16, "Notazione non riconosciuta: «nn»"}}},
        {"%%\n(c4) 𝄞Ky(f)ri(g)e(h$$)", {{2, 20, "Notazione non riconosciuta: «$$»"}}},
        // Markup.
        {"%%\n(c4) <i>Ky(f)ri(g)e(h)", {{2, 6, "Tag «<i>» non chiuso"}}},
        {"%%\n(c4) Ky(f)ri</b>(g)e(h)", {{2, 13, "Tag «</b>» senza apertura"}}},
        {"%%\n(c4) <b>Ky</b>(f) <i>ri</i>(g)e(h)", {}},
        {"%%\n(c4) <zz>Ky(f)", {{2, 6, "Tag sconosciuto «<zz>»"}}},
        // The header.
        {"name: Kyrie;\nmode 8\n%%\n(c4) Ky(f)", {{2, 1, "Riga d'intestazione senza «:»"}}},
        {"name: Kyrie;\n% a comment\n%%\n(c4) Ky(f)", {}},
        {"name: Kyrie;\n(c4) Ky(f)ri(g)", {{2, 1, "Manca la riga «%%»"}}},
        // The clef.
        {"%%\nKy(f)ri(g)", {{2, 3, "Manca la chiave"}}},
        {"%%\n(cb3) Ky(f)", {}},
        {"%%\n(f3) Ky(f)", {}},
        // Verbatim text keeps its parentheses.
        {"%%\n(c4) <v>(x)</v>Ky(f)", {}},
        // Valid GABC the drawing leaves out is no mistake.
        {"%%\n(c4) ne(f.0/[-0.5]ghf) <clear>x(g) (Z-)", {}},
        // Episema placement, stem length, fusion, the square pes and a line
        // break without custos are read; an instruction nothing draws is said.
        {"%%\n(c4) Ky(e_[oh:h][ll:1]d@fqg) ri(g_[uh:l]h@[fg]) (z-)", {}},
        {"%%\n(c4) Ky(f[oslur:1]g)", {{2, 10, "Istruzione non disegnata: «[oslur:1]»"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = PreviewRender::render(c.text, UserSettings{}, 800, false);
        ASSERT_EQ(result.problems.size(), c.problems.size());
        for (size_t i = 0; i < c.problems.size(); ++i) {
            SCOPED_TRACE(result.problems[i].message);
            EXPECT_EQ(result.problems[i].line, c.problems[i].line);
            EXPECT_EQ(result.problems[i].column, c.problems[i].column);
            EXPECT_EQ(result.problems[i].message.rfind(c.problems[i].messageStart, 0), 0u);
        }
    }
}

TEST(ProblemList, TheDrawingIsMadeFromWhatCouldBeRead) {
    const auto result = PreviewRender::render("%%\n(c4) Ky)ri(g)e(h?)", UserSettings{}, 800, false);
    EXPECT_EQ(result.status, PreviewRender::Status::drawn);
    EXPECT_EQ(result.problems.size(), 2u);
}

// Every source-index of the drawing is an offset into the text box's own
// text, whatever the header filter dropped and joined.
TEST(ProblemList, SourceIndicesPointIntoTheTextBox) {
    const std::string text = "name: Kyrie;\nmode: 8;\n%%\n  (c4) Ky(f)\n\n  ri(g)e(h)";
    const auto result = PreviewRender::render(text, UserSettings{}, 800, false);
    ASSERT_EQ(result.status, PreviewRender::Status::drawn);
    std::vector<int> indices;
    const std::regex attribute("source-index=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(result.svg.begin(), result.svg.end(), attribute);
         it != std::sregex_iterator(); ++it)
        indices.push_back(std::stoi((*it)[1]));
    ASSERT_FALSE(indices.empty());
    // The notes' letters and the clef's are where they stand in the text box.
    for (const char* wanted : {"c4)", "f)", "g)", "h)", "Ky(", "ri(", "e("}) {
        const int at = static_cast<int>(text.find(wanted));
        EXPECT_NE(std::find(indices.begin(), indices.end(), at), indices.end()) << wanted;
    }
    for (int index : indices)
        EXPECT_LT(index, static_cast<int>(text.size()));
}

} // namespace
} // namespace neumora
