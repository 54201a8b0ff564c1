// What the editor keeps of a GABC header, and what it reads from it itself.
#include "HeaderFilter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace neumora;

namespace {

TEST(HeaderFilter, KeepsTheEditorsHeaderLinesAndJoinsTheBody) {
    const std::pair<const char*, const char*> cases[] = {
        {"name: Ut queant;\nannotation: Hymnus;\n mode: 2;\ninitial-style: 1;\n%%\n"
         "(f3) a(f)\n\n  b(g)  \n%%\nc(h)",
         "annotation: Hymnus;\ninitial-style: 1;\n%%\n(f3) a(f) b(g) c(h)"},
        // Keys are case-sensitive; after the separator every line is body.
        {"Annotation: x;\n%%\nannotation: y;", "%%\nannotation: y;"},
        {"annotation: x;\r\n%%\r\na(f)\r\nb(g)", "annotation: x;\n%%\na(f) b(g)"},
        {"\u00A0annotation: x;\u3000\n%%\n\uFEFFa(f)", "annotation: x;\n%%\na(f)"},
        // No separator, or nothing after it: the text ends in "%%".
        {"annotation: x;\na(f)", "annotation: x;\n%%"},
        {"annotation: x;\n%%\n  \n", "annotation: x;\n%%"},
        {"", "%%"},
        // A body line that starts with "%" is a comment.
        {"%%\na(f)\n% not sung(g)\n  %x\nb(g)", "%%\na(f) b(g)"},
    };
    for (const auto& [gabc, filtered] : cases)
        EXPECT_EQ(HeaderFilter::filter(gabc), filtered) << gabc;
}

TEST(HeaderFilter, SampleKeepsItsThreeHeaderLines) {
    const std::string filtered = HeaderFilter::filter(neumora::testing::sampleGabc());
    EXPECT_EQ(filtered.substr(0, filtered.find("(f3)")),
              "annotation: Hymnus;\nannotation: II;\ninitial-style: 1;\n%%\n");
    EXPECT_NE(filtered.find("nes.(f) 2.(::) Nún"), std::string::npos);
    EXPECT_TRUE(filtered.ends_with("vo.(f) (::) A(fgf)men.(ef) (::)"));
}

TEST(HeaderFilterAnnotations, EachAnnotationLineGivesItsTextInOrder) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {neumora::testing::sampleGabc(), {"Hymnus", "II"}},
        {"annotation:Ant.\nannotation: 2 ;\n%%", {"Ant.", "2"}},
        // Only the first ";" goes; the key's first occurrence only is removed.
        {"annotation: a;b;", {"ab;"}},
        {"annotation: a annotation: b", {"a annotation: b"}},
        // The key is found anywhere, and its value ends with its line.
        {"x annotation: mid; y\nz", {"mid y"}},
        {"annotation: a\r\nannotation: b\u2028c", {"a", "b"}},
        // A key with nothing after it gives nothing and leaves the next line.
        {"annotation:\n%%\na(f)", {}},
        {"annotation: \u00A0 \nannotation: II;", {"II"}},
        {"annotation: ;", {""}},
        {"Annotation: x;", {}},
    };
    for (const auto& [gabc, annotations] : cases)
        EXPECT_EQ(HeaderFilter::annotations(gabc), annotations) << gabc;
}

TEST(HeaderFilterInitialSize, FollowsTheFirstInitialStyle) {
    const std::pair<const char*, double> cases[] = {
        {"initial-style: 0;\n%%", 40},
        {"initial-style:2", 80},
        {"initial-style:\t0 ;", 40},
        {"initial-style: 1;", 60},
        {"initial-style: 2;\ninitial-style: 0;", 80},
        {"initial-style:\n0", 60},
        {"initial-style: 20;", 60},
        {"initial-style: ;", 60},
        {"annotation: x;\n%%\na(f)", 60},
    };
    for (const auto& [gabc, size] : cases)
        EXPECT_EQ(HeaderFilter::initialSize(gabc), size) << gabc;
}

TEST(HeaderFilterMode, TheModeAsARomanNumeralWithItsDifferentia) {
    const std::pair<const char*, const char*> cases[] = {
        {"mode: 8;\n%%\n", "viii"},
        {"mode: 1;\nmode-differentia: D2;\n%%\n", "i D2"},
        {"mode: 4;\nmode-modifier: alt.;\nmode-differentia: E;\n%%\n", "iv alt. E"},
        {"mode: 7a;\n%%\n", "vii a"},
        {"mode:8G;\n%%\n", "viii G"},
        {"mode: per.;\n%%\n", "per."},
        {"mode: 13;\n%%\n", "13"},
        {"mode: ;\n%%\n", ""},
        {"name: x;\n%%\nmode: 2;", ""},
    };
    for (const auto& [gabc, mode] : cases)
        EXPECT_EQ(HeaderFilter::modeAnnotation(gabc), mode) << gabc;
}

} // namespace
