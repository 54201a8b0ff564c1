// Real chants written by others, drawn: no markup, typesetting command or
// comment reaches the page, and no letter of the sung text is lost.
#include "Engine.h"
#include "TestFiles.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/SvgWriter.h"
#include "gabc/GabcHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

using namespace neumora;

namespace {

// The text of every tspan, as written in the drawing (XML escapes and all).
std::vector<std::string> drawnTexts(const std::string& svg) {
    // Each search starts after the previous closing tag. The loop stops at the first tspan whose
    // '>' or closing tag is missing.
    std::vector<std::string> texts;
    size_t at = 0;
    while ((at = svg.find("<tspan", at)) != std::string::npos) {
        const size_t open = svg.find('>', at);
        const size_t close = svg.find("</tspan>", open);
        if (open == std::string::npos || close == std::string::npos) break;
        texts.push_back(svg.substr(open + 1, close - open - 1));
        at = close;
    }
    return texts;
}

using LetterCounts = std::array<int, 26>;

// Counts only ASCII letters, folding upper case to lower case. Accented and other non-ASCII bytes
// are ignored.
void countLetters(std::string_view text, LetterCounts& counts) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') ++counts[static_cast<size_t>(c - 'a')];
    }
}

// The letters of the body's plain syllable text: outside parentheses,
// comment lines, tags, verbatim blocks, signs and bracketed texts.
LetterCounts bodyLetters(const std::string& gabc) {
    // The header length is measured on the UTF-16 text, so the body is cut there before turning it
    // back into UTF-8.
    const std::u16string text = toUtf16(gabc);
    const std::string body = toUtf8(text.substr(static_cast<size_t>(GabcHeader::getLength(text))));
    std::string plain;
    // A '%' is a comment only as the first non-blank character of a line. Blanks before it keep
    // lineStart set.
    bool lineStart = true;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\n') {
            lineStart = true;
            // Each newline becomes a space, so words on adjacent lines stay apart.
            plain += ' ';
            continue;
        }
        if (lineStart && c == '%') {
            while (i < body.size() && body[i] != '\n')
                ++i;
            // Steps back onto the '\n', so the loop's ++i lands on it and it resets lineStart like
            // any other newline.
            --i;
            continue;
        }
        if (c != ' ' && c != '\t' && c != '\r') lineStart = false;
        auto skipTo = [&](std::string_view end) {
            const size_t found = body.find(end, i + 1);
            // This leaves i on the terminator's last character, so the loop's ++i moves past it. A
            // missing terminator skips the rest of the body.
            i = found == std::string::npos ? body.size() : found + end.size() - 1;
        };
        if (c == '(') {
            skipTo(")");
        } else if (c == '[') {
            skipTo("]");
        } else if (body.compare(i, 3, "<v>") == 0) {
            skipTo("</v>");
        } else if (body.compare(i, 4, "<sp>") == 0) {
            skipTo("</sp>");
        } else if (body.compare(i, 5, "<alt>") == 0) {
            skipTo("</alt>");
        } else if (c == '<') {
            skipTo(">");
        } else {
            plain += c;
        }
    }
    LetterCounts counts{};
    countLetters(plain, counts);
    return counts;
}

TEST(RealGabcDrawing, NoMarkupCommandOrCommentIsDrawnAndNoLetterIsLost) {
    const std::vector<std::filesystem::path> files = neumora::testing::corpusFiles();
    // The corpus is optional, so with no files the test is skipped rather than failed.
    if (files.empty()) GTEST_SKIP() << "no corpus at " << NEUMORA_CORPUS_DIR;

    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string gabc = neumora::testing::readBytes(file);
        ChantContext ctxt(std::make_shared<FixedTextMeasurer>());
        std::string svg;
        ASSERT_NO_THROW(
            svg = SvgWriter::serialize(*ChantDrawing::create(ctxt, toUtf16(gabc), 700).root));

        LetterCounts drawn{};
        for (const std::string& text : drawnTexts(svg)) {
            // An escaped angle bracket would mean a tag was drawn as text. A backslash would mean
            // a typesetting command was.
            EXPECT_EQ(text.find("&lt;"), std::string::npos) << text;
            EXPECT_EQ(text.find("&gt;"), std::string::npos) << text;
            EXPECT_EQ(text.find('\\'), std::string::npos) << text;
            countLetters(text, drawn);
        }
        // The check is one-sided: each letter must be drawn at least as often as the body's plain
        // text holds it, so extra drawn letters pass.
        const LetterCounts written = bodyLetters(gabc);
        for (size_t k = 0; k < written.size(); ++k)
            EXPECT_GE(drawn[k], written[k]) << "letter " << char('a' + k);
    }
}

// Draws with fixed text measurement at width 700, the same as the corpus test, so outputs are
// stable.
std::string draw(const std::string& gabc) {
    ChantContext ctxt(std::make_shared<FixedTextMeasurer>());
    return SvgWriter::serialize(*ChantDrawing::create(ctxt, toUtf16(gabc), 700).root);
}

struct DrawnCase {
    const char* name;
    const char* gabc;
    std::vector<std::string> drawn;    // pieces of text the drawing holds
    std::vector<std::string> notDrawn; // pieces it must not
};

// Each case lists fragments that must appear in the serialised SVG and fragments that must not. A
// case with both lists empty, or only a notDrawn list, checks absence alone.
TEST(RealGabcDrawing, EachConstructIsDrawnAsTheBooksPrintIt) {
    const DrawnCase cases[] = {
        {"no initial",
         "initial-style: 0;\n%%\n(c4) Al(f)le(g)",
         {">Al</tspan>"},
         {"class=\"dropCap"}},
        {"an initial by default", "%%\n(c4) Al(f)le(g)", {"class=\"dropCap", ">l</tspan>"}, {}},
        {"signs as characters, in the rubric colour",
         "%%\n(c4) a(f) <sp>V/</sp>. b(g) <sp>R/</sp> c(h) d(g) <sp>+</sp>(f) e(g) <sp>*</sp>(,)",
         {">℣</tspan>", ">℟</tspan>", "rubric\" style=\"fill: #d00;\">†</tspan>",
          "rubric\" style=\"fill: #d00;\">*</tspan>"},
         {"&lt;sp"}},
        {"an accented ligature", "%%\n(c4) troph<sp>'ae</sp>(f)um(g)", {"roph", "ǽ"}, {"&lt;"}},
        {"a text without notes is drawn",
         "%%\n(c4) a(f) (::) <sp>*</sp> <c><i>et</i></c> <sp>A/</sp>( )",
         {">et</tspan>", ">Ⱥ</tspan>"},
         {}},
        {"a word without notes before a syllable is drawn as a place of its own",
         "%%\n(c4) a(f) Ps. Di(g)xit(h)",
         {">Ps.</tspan>", ">Di</tspan>"},
         {"Ps. Di"}},
        {"a comment is not drawn", "%%\n(c4) a(f)\n% secret(g)\nb(g)", {}, {"secret"}},
        {"a Euouae without hyphens",
         "%%\n(c4) <eu>E(f)u(g)o(h)u(g)a(f)e(e)</eu> (::)",
         {">E</tspan>", ">u</tspan>"},
         {">-</tspan>"}},
        {"commands become text",
         "%%\n(c4) t.(f)<v>{\\scriptsize\\itshape t.p.\\ }</v>(g)",
         {"font-style: italic;\">t.p. </tspan>"},
         {"\\", "scriptsize"}},
    };
    for (const DrawnCase& c : cases) {
        // SCOPED_TRACE labels every failed check with the case's name.
        SCOPED_TRACE(c.name);
        const std::string svg = draw(c.gabc);
        for (const std::string& piece : c.drawn)
            EXPECT_NE(svg.find(piece), std::string::npos) << piece;
        for (const std::string& piece : c.notDrawn)
            EXPECT_EQ(svg.find(piece), std::string::npos) << piece;
    }
}

TEST(RealGabcDrawing, ALineBreakWrittenWithoutCustosEndsItsLineWithoutOne) {
    const auto custodes = [](const std::string& svg) {
        int count = 0;
        // Counts references to any symbol whose id starts with "Custos" by advancing one past each
        // match.
        for (size_t at = 0; (at = svg.find("href=\"#Custos", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };
    // Each plain (z) break draws a custos, for 2. Breaks written (z-) or (Z-) draw none. Mixing
    // (z-) with (z+) leaves exactly 1.
    EXPECT_EQ(custodes(draw("%%\n(c4) a(f) (z) b(g) (z) c(h)")), 2);
    EXPECT_EQ(custodes(draw("%%\n(c4) a(f) (z-) b(g) (Z-) c(h)")), 0);
    EXPECT_EQ(custodes(draw("%%\n(c4) a(f) (z-) b(g) (z+) c(h)")), 1);
}

} // namespace
