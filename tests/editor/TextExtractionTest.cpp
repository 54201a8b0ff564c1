// The lyrics of a GABC source as plain text, one stanza per line.
#include "TextExtraction.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace neumora;

namespace {

TEST(TextExtraction, SampleHymnGivesOneLinePerStanza) {
    const std::string text = TextExtraction::extractTextFromGabc(neumora::testing::sampleGabc());
    const std::string first = "UT queant laxis resonáre fibris Mira gestórum fámuli tuórum, "
                              "Solve pollúti lábii reátum, Sancte Joánnes. ";
    EXPECT_TRUE(text.starts_with(first + "\n2.  Núntius celso véniens Olýmpo, ")) << text;
    // The Amen joins the fifth stanza's line, which ends the text.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    const std::string fifth = text.substr(text.rfind('\n') + 1);
    EXPECT_TRUE(fifth.starts_with("5.  Sit decus Patri, ")) << fifth;
    EXPECT_TRUE(fifth.ends_with("Témporis aevo. Amen.")) << fifth;
}

TEST(TextExtraction, EdgeCases) {
    const std::pair<const char*, const char*> cases[] = {
        {"name: x;\n(c4) Ky(f)ri(g)e.(h)", ""},
        {"name: x;\n%%\n(c4) Ky(f)ri(g)e.(h) (::)", "Kyrie."},
        {"%%\n(F3) A(f)men.(g)", "Amen."},
        {"%%\n(cb3)A(f)men.(g)", "Amen."},
        // A clef elsewhere goes with the other parenthesised parts.
        {"%%\n1.(::) (c4) Ky(f)", "1.  Ky"},
        // Lines are trimmed, joined with a space; a later "%%" line is skipped.
        {"%%\n  a(f)  \n\n%%\nb(g)", "a b"},
        {"%%\na(f)\u00A0\u2003b(g)\r\nc", "a b c"},
        // Nested groups are dropped whole; a stray ")" drops until a "(".
        {"%%\na(f(g)h)b", "ab"},
        {"%%\na) b(c) d", "ac"},
        // Punctuation is followed by a space; numbers open a line.
        {"%%\na,b.c:d;e(f)", "a, b. c: d; e"},
        {"%%\nPs(f) 23.(g) x(h) 4b", "Ps \n23.  x 4b"},
        {"%%\nv1.2.x", "v\n1. \n2. x"},
    };
    for (const auto& [gabc, text] : cases)
        EXPECT_EQ(TextExtraction::extractTextFromGabc(gabc), text) << gabc;
}

} // namespace
