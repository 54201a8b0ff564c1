// Stanzas stacked under the first stanza's notes, "|" between their texts.
#include "VerseGrouping.h"
#include "HeaderFilter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace neumora;

namespace {

TEST(VerseGrouping, SampleHymnBecomesOneStanzaWithItsAmen) {
    const std::string grouped =
        VerseGrouping::allVersesToOneLine(HeaderFilter::filter(neumora::testing::sampleGabc()));
    const std::string header = "annotation: Hymnus;\nannotation: II;\ninitial-style: 1;\n%%\n";
    ASSERT_TRUE(grouped.starts_with(header)) << grouped;
    const std::string body = grouped.substr(header.size());
    EXPECT_TRUE(body.starts_with("(f3) UT|2. Nún|3. Il|4. Ven|5. Sit (e) "
                                 "que|ti|le |tris |de(f)ant|us |pro|ob|cus (h)"))
        << body;
    EXPECT_TRUE(body.ends_with("ae(g)nes.|mit. |cis. |dit. |vo. (f) (::) A(fgf)men.(ef) (::)"))
        << body;
    // 38 places of five texts each; no divider of the stanzas survives.
    EXPECT_EQ(std::count(body.begin(), body.end(), '|'), 38 * 4);
    EXPECT_EQ(body.find("(,)"), std::string::npos);
    // The unfiltered text groups the same way.
    EXPECT_EQ(VerseGrouping::allVersesToOneLine(neumora::testing::sampleGabc()), grouped);
}

TEST(VerseGrouping, EdgeCases) {
    const std::pair<const char*, const char*> cases[] = {
        // Without stanza numbers: the same text, body on one line, no "|".
        {"annotation: x;\nname: y;\n%%\n(c4) a(f)b(g) c(h)\n(::)",
         "annotation: x;\n%%\n(c4) a(f)b(g) c(h) (::)"},
        {"%%\n1.(::) a(f) (::)", "\n%%\na(f) (::)"},
        {"%%\na(f) (::) A(f)men.(f) (::)", "\n%%\na(f) (::) A(f)men.(f) (::)"},
        // A single colon, or spaces before the bar, still mark a stanza; with
        // no Amen the closing bar is lost.
        {"%%\n(c4) a(f) b(g) (:)\n2. (:) c(h) d(i) (:)", "\n%%\n(c4) a|2. c (f) b|d (g)"},
        // The Amen comes back after the stanza, behind a double bar.
        {"%%\n(c4) a(f) (::)\n2.(::) b(g) (::)\nA(fgf)men.(ef) (::)",
         "\n%%\n(c4) a|2. b (f) (::) A(fgf)men.(ef) (::)"},
        {"%%\na(f) (:)\n2.(:) b(g)\n(:) A(f g)men.(e)(::)",
         "\n%%\na|2. b (f) (::) A(f g)men.(e)(::)"},
        // In capitals it is only more syllables of the last stanza.
        {"%%\na(f)b(g) (::)\n2.(::) c(h)d(h) (::) A(fgf)MEN.(ef) (::)",
         "\n%%\na|2. c(f)b|d (g) AMEN."},
        // Shorter and longer stanzas: missing texts, texts without notes. A
        // further text's word end is read from the stanza at its rank.
        {"%%\na(f)b(g)c(h)\n2.(::) d(f)\n3.(::) e(f)g(g)h(h)i(i)",
         "\n%%\na|2. d |3. e(f)b|g(g)c|h (h) i"},
        // A clef in capitals is one; after a number it is a word without syllable.
        {"%%\n(F3) a(f)\n2.(::) b(g)", "\n%%\n(F3) a|2. b (f)"},
        {"%%\n(cb3) a(f)\n2.(::) b(g)", "\n%%\n(cb3) a|2. b (f)"},
        {"%%\na(f)\n2.(::) (c4) b(g)", "\n%%\na|2. b (f)"},
        // Syllables: notes without text and text after the last notes are lost.
        {"%%\nx(e)y(f)z\n2.(::) (e)u(f) ab)c(d) ()v(g)", "\n%%\nx|2. u (e)y|c (f) v"},
        // Words are split at every kind of whitespace.
        {"%%\na(f)\u00A0b(g)\n2.(::) c(f)\u3000d(g)", "\n%%\na|2. c (f) b|d (g)"},
        // A first stanza with its own number keeps it: every stanza is labelled
        // with the number written before it.
        {"%%\n(c4) 1.(::) a(f) 2.(::) b(g) 3.(::) c(h)", "\n%%\n(c4) 1. a|2. b |3. c (f)"},
        // Nothing to read: the body is empty.
        {"annotation: x;\na(f)", "annotation: x;\n%%\n"},
        {"", "\n%%\n"},
    };
    for (const auto& [gabc, grouped] : cases)
        EXPECT_EQ(VerseGrouping::allVersesToOneLine(gabc), grouped) << gabc;
}

} // namespace
