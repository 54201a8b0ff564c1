// Whitespace as the browser's trim() and "\s" see it, on UTF-8 text.
#include "EditorText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace neumora;

namespace {

TEST(EditorText, WhitespaceIsTheBrowsersIncludingUnicodeSpaces) {
    const std::pair<const char*, size_t> cases[] = {
        {" ", 1},
        {"\t", 1},
        {"\n", 1},
        {"\v", 1},
        {"\f", 1},
        {"\r", 1},
        {"\u00A0", 2}, // no-break space
        {"\u1680", 3}, // ogham space mark
        {"\u2000", 3}, // en quad
        {"\u200A", 3}, // hair space
        {"\u2028", 3}, // line separator
        {"\u2029", 3}, // paragraph separator
        {"\u202F", 3}, // narrow no-break space
        {"\u205F", 3}, // medium mathematical space
        {"\u3000", 3}, // ideographic space
        {"\uFEFF", 3}, // byte order mark
        // Not whitespace: zero width space, next line, letters, cut sequences.
        {"\u200B", 0},
        {"\u0085", 0},
        {"é", 0},
        {"a", 0},
        {"\xE2\x80", 0},
        {"\xC2", 0},
        {"", 0},
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(EditorText::whitespaceAt(text, 0), length) << ::testing::PrintToString(text);
        EXPECT_EQ(EditorText::whitespaceBefore(text, std::string_view(text).size()), length)
            << ::testing::PrintToString(text);
    }
}

TEST(EditorText, TrimTakesEveryWhitespaceAtBothEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"  a b \t", "a b"},
        {"\u00A0\uFEFFa\u3000\u2028", "a"},
        {"\u200Ba\u200B", "\u200Ba\u200B"},
        {"a\u00A0é", "a\u00A0é"},
        {"\r\n", ""},
        {"", ""},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(EditorText::trim(text), trimmed) << ::testing::PrintToString(text);
}

TEST(EditorText, ClefOpeningTheTextIsTakenWithTheWhitespaceAfterIt) {
    const std::pair<const char*, size_t> cases[] = {
        {"(c4) a(f)", 5}, {"(F3)\u00A0 a", 7}, {"(cb3)a", 5}, {"(BB2)", 5}, {"(f3)", 4},
        {"(c)", 0},       {"(cb)", 0},         {"(c44)", 0},  {" (c4)", 0}, {"(4c)", 0},
        {"(é3)", 0},      {"(c4", 0},          {"", 0},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(EditorText::clefLength(text), length) << text;
}

} // namespace
