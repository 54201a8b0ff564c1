// The front door: one call from GABC to the finished drawing.
#include "Engine.h"
#include "PreviewContext.h"
#include "TestFiles.h"
#include "drawing/ChantContext.h"
#include "drawing/SvgWriter.h"

#include <gtest/gtest.h>

namespace neumora {
namespace {

TEST(EngineTest, TextWithoutNotationIsARenderError) {
    for (const char16_t* text : {u"", u"name: Kyrie;\n%%\n"}) {
        auto ctxt = testing::makePreviewContext();
        try {
            ChantDrawing::create(*ctxt, text, 600);
            ADD_FAILURE() << "no error for an empty score";
        } catch (const RenderError& e) {
            EXPECT_STREQ(e.what(), ChantDrawing::noMappingsMessage);
        }
    }
}

// The context outlives the score and holds no layout: a drawing made after
// another, even one that failed or left a brace, a flat and a clef change
// open, is the drawing a fresh context makes (the glyph defs aside, which a
// context keeps on purpose).
TEST(EngineTest, TheContextCarriesNothingFromOneDrawingToTheNext) {
    const std::u16string later = u"%%\n(c4) A(g[ob:1{])b(h) (::) ce(ixi) (z) li(h)";
    const auto drawnAlone = [&] {
        auto fresh = testing::makePreviewContext();
        return SvgWriter::serialize(*ChantDrawing::create(*fresh, later, 300).root);
    };
    const auto withoutDefs = [](const std::string& svg) { return svg.substr(svg.find("</defs>")); };

    auto ctxt = testing::makePreviewContext();
    const auto drawn = ChantDrawing::create(*ctxt, testing::sampleHymn(), 600);
    ASSERT_TRUE(drawn.root);
    EXPECT_GT(drawn.initialWidth, 0);
    EXPECT_GT(drawn.initialSize, 0);
    ChantDrawing::create(*ctxt, u"%%\n(f3) A(ix) (f[ocb:1{])b(g) (z) (f1) c(h)", 200);
    EXPECT_THROW(ChantDrawing::create(*ctxt, u"name: x;\n%%\n", 300), RenderError);

    const std::string after = SvgWriter::serialize(*ChantDrawing::create(*ctxt, later, 300).root);
    EXPECT_EQ(withoutDefs(after), withoutDefs(drawnAlone()));
}
} // namespace
} // namespace neumora
