#include "DrawingWriter.h"
#include "ColorCorrection.h"
#include "DoubleBarSpacing.h"
#include "Engine.h"
#include "InitialAnnotations.h"
#include "PreviewContext.h"
#include "TestFiles.h"
#include "core/Utf.h"
#include "drawing/SvgWriter.h"
#include "gabc/GabcHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace neumora {
namespace {

DrawingWriter::Settings touchUps(const SourceOrigins& origins, int bodyStart, bool keepTree) {
    DrawingWriter::Settings settings;
    settings.staffColor = "#336699";
    settings.neumeColor = "#ffffff";
    settings.initial.annotations = {"Hymnus", "II"};
    settings.initial.font = "Palatino, serif";
    settings.initial.rubricColor = "#cc0000";
    settings.initial.initialColor = "#0000ff";
    settings.initial.neumeColor = "#ffffff";
    settings.origins = &origins;
    settings.bodyStart = bodyStart;
    settings.keepTree = keepTree;
    return settings;
}

// The touch-ups made on the whole tree at once, then the tree written: what
// the writer must give, piece by piece.
std::string wholeDrawing(const std::u16string& gabc, double width,
                         const DrawingWriter::Settings& settings) {
    auto ctxt = testing::makePreviewContext();
    ChantDrawing::Result drawn = ChantDrawing::create(*ctxt, gabc, width);
    SvgNode& root = *drawn.root;
    DoubleBarSpacing::adjustDoubleBarSpacing(root);
    ColorCorrection::forceStaffLineColors(root, settings.staffColor, settings.neumeColor);
    InitialAnnotations::Settings initial = settings.initial;
    initial.initialWidth = drawn.initialWidth;
    initial.initialSize = drawn.initialSize;
    InitialAnnotations::apply(root, initial);
    DrawingWriter::placeSourceIndices(root, *settings.origins, settings.bodyStart);
    return SvgWriter::serialize(root);
}

std::string writtenInPieces(const std::u16string& gabc, double width,
                            const DrawingWriter::Settings& settings, SvgNodePtr* tree = nullptr) {
    auto ctxt = testing::makePreviewContext();
    DrawingWriter writer(settings);
    ChantDrawing::Result drawn = ChantDrawing::create(
        *ctxt, gabc, width, nullptr, [&](ChantDrawing::Result& drawing, SvgNodePtr piece) {
            writer.add(drawing, std::move(piece));
        });
    std::string svg = writer.finish(drawn);
    if (tree) *tree = std::move(drawn.root);
    return svg;
}

// Real chants, the sample hymn, and a text whose double bars and initial
// fall in different lines, at the preview's width, a narrow one and on one
// unbounded line: the same bytes as the whole tree, and with keepTree the
// same tree.
TEST(DrawingWriterTest, WritesTheWholeDrawingsBytes) {
    std::vector<std::u16string> texts = {
        testing::sampleHymn(),
        u"%%\n(c4) A(f)men.(f) (::) (::) B(g) (:) (:) C(h) (::)",
    };
    const auto corpus = testing::corpusFiles();
    for (size_t i = 0; i < corpus.size() && i < 12; ++i)
        texts.push_back(testing::readText(corpus[i * corpus.size() / 12]));
    // Positions mapped back one to one, except the first few.
    std::vector<int> origins;
    for (int i = 0; i < 100000; ++i)
        origins.push_back(i < 40 ? -1 : i + 3);
    const SourceOrigins mapped(origins);
    for (const std::u16string& gabc : texts) {
        const int bodyStart = static_cast<int>(GabcHeader::getLength(gabc));
        for (double width : {600.0, 150.0, 0.0}) {
            SCOPED_TRACE(toUtf8(gabc.substr(0, 60)) + " at " + std::to_string(width));
            const std::string whole = wholeDrawing(gabc, width, touchUps(mapped, bodyStart, false));
            EXPECT_EQ(writtenInPieces(gabc, width, touchUps(mapped, bodyStart, false)), whole);
            // Through a sink, in parts, with the head that comes last put
            // before them.
            DrawingWriter::Settings streamed = touchUps(mapped, bodyStart, false);
            std::string parts, head;
            size_t count = 0;
            streamed.sink = [&](std::string_view part) {
                parts += part;
                ++count;
            };
            streamed.headSink = [&](std::string_view part) {
                EXPECT_FALSE(parts.empty()) << "the head comes after the lines";
                head += part;
            };
            EXPECT_EQ(writtenInPieces(gabc, width, streamed), "");
            EXPECT_EQ(head + parts, whole);
            EXPECT_GE(count, 2u);
            SvgNodePtr tree;
            EXPECT_EQ(writtenInPieces(gabc, width, touchUps(mapped, bodyStart, true), &tree),
                      whole);
            ASSERT_TRUE(tree);
            EXPECT_EQ(SvgWriter::serialize(*tree), whole);
        }
    }
}

} // namespace
} // namespace neumora
