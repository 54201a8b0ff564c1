// The front door: one call from GABC to the finished drawing.
#include "Engine.h"
#include "PreviewContext.h"
#include "TestFiles.h"
#include "drawing/ChantContext.h"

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

// The context outlives the score: nothing of a finished layout may point
// into it, whether the drawing ended well or not.
TEST(EngineTest, TheContextKeepsNoPointerIntoAFinishedScore) {
    auto ctxt = testing::makePreviewContext();
    const auto drawn = ChantDrawing::create(*ctxt, testing::sampleHymn(), 600);
    ASSERT_TRUE(drawn.root);
    EXPECT_GT(drawn.initialWidth, 0);
    EXPECT_GT(drawn.initialSize, 0);
    EXPECT_EQ(ctxt->notations, nullptr);
    EXPECT_EQ(ctxt->activeClef, nullptr);
    EXPECT_EQ(ctxt->lastStartBrace, nullptr);
}

} // namespace
} // namespace neumora
