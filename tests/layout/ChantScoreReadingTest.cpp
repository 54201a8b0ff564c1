// A score read, laid out and drawn a piece at a time: the same drawing as
// the score taken whole, while it holds only the few lines and notations
// still needed.
#include "Engine.h"
#include "PreviewContext.h"
#include "TestFiles.h"
#include "core/Utf.h"
#include "drawing/SvgWriter.h"
#include "gabc/Gabc.h"
#include "gabc/GabcReader.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "model/ChantMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace neumora;

namespace {

std::string wholeReading(const std::u16string& gabc, double width) {
    auto ctxt = neumora::testing::makePreviewContext();
    ChantScore score(ctxt.get(), Gabc::createMappingsFromSource(*ctxt, gabc), true);
    score.performLayout(*ctxt);
    score.layoutChantLines(*ctxt, width);
    return SvgWriter::serialize(*score.createSvgNode(*ctxt));
}

std::string readInPieces(const std::u16string& gabc, double width) {
    auto ctxt = neumora::testing::makePreviewContext();
    return SvgWriter::serialize(*ChantDrawing::create(*ctxt, gabc, width).root);
}

std::u16string repeated(const std::u16string& body, int times) {
    std::u16string text = u"name: long;\n%%\n";
    for (int i = 0; i < times; ++i)
        text += body + u"\n";
    return text;
}

} // namespace

// What a later word changes in an earlier notation (a translation's end, a
// block that may not break), what one line passes to the next (a brace, the
// clef, a double bar's text, a custos), the glyphs first used by a line and
// later by a notation, and real chants: at a narrow width, the preview's and
// on one unbounded line.
TEST(ChantScoreReading, GivesTheDrawingOfTheWholeReading) {
    std::vector<std::u16string> texts = {
        neumora::testing::sampleHymn(),
        u"%%\n(c4) A[Et cum spi](f)b(g)c(h)d(g)e(f)f(g)g(h)h(g)i[/](f) (::) j(g)",
        u"%%\n(c4) A[un](f)b(g)c(h)d[due](g)e(f)f(g)g(h)h(g)i(f) (::) j[/](g)",
        u"%%\n(c4) <nlba>A(f)b(g)c(h)d(g)e(f)f(g)g(h)h(g)</nlba>i(f) (::) j(g)",
        u"%%\n(f3) A(ix) (f[ocb:1{])b(g) (z) (f1) c(h) d(g) e(h) f[ocb:1}](g)",
        u"%%\n(c4) A(f) (::) <i>ij.</i>(::) B(g) (c3) C(h) (f+) (Z) D(g) (z0) E(h)",
    };
    const auto corpus = neumora::testing::corpusFiles();
    for (size_t i = 0; i < corpus.size() && i < 16; ++i)
        texts.push_back(neumora::testing::readText(corpus[i * corpus.size() / 16]));
    for (const std::u16string& gabc : texts)
        for (double width : {120.0, 571.4, 0.0}) {
            SCOPED_TRACE(toUtf8(gabc.substr(0, 60)) + " at " + std::to_string(width));
            EXPECT_EQ(readInPieces(gabc, width), wholeReading(gabc, width));
        }
}

// A long chant, and one with a translation on every syllable (each may
// still be ended by a later word).
TEST(ChantScoreReading, HoldsOnlyTheLinesAndNotationsStillNeeded) {
    const std::u16string hymn = neumora::testing::sampleHymn();
    const std::u16string texts[] = {
        repeated(hymn.substr(hymn.find(u"%%") + 3), 40),
        repeated(u"(c4) a[x](f) b[y](g) c[z](h) d[/](g) e(f) (,)", 400),
    };
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(toUtf8(text.substr(0, 60)));
        auto ctxt = neumora::testing::makePreviewContext();
        const size_t allMappings = Gabc::createMappingsFromSource(*ctxt, text).size();

        ChantScore score(*ctxt, std::make_unique<GabcReader>(*ctxt, text), true);
        score.performLayout(*ctxt);
        size_t handed = 0, mostLines = 0, mostMappings = 0;
        int lastIndex = -1;
        score.layoutChantLines(*ctxt, 571.4, [&](ChantLine& line) {
            EXPECT_EQ(line.elementIndex, lastIndex + 1);
            lastIndex = line.elementIndex;
            ++handed;
            mostLines = std::max(mostLines, score.lines.size());
            mostMappings = std::max(mostMappings, score.mappings.size());
        });
        EXPECT_GT(handed, 100u);
        EXPECT_TRUE(score.lines.empty());
        EXPECT_LE(mostLines, 4u);
        EXPECT_LT(mostMappings * 20, allMappings) << mostMappings << " of " << allMappings;
    }
}
