// The score: which clef opens the chant, what the notation list holds, where
// the initial comes from, and the drawing's tree for the sample hymn.
#include "layout/ChantScore.h"
#include "PreviewContext.h"
#include "TestFiles.h"
#include "core/Utf.h"
#include "drawing/SvgWriter.h"
#include "gabc/Gabc.h"
#include "layout/ChantLine.h"
#include "model/ChantMapping.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/DropCap.h"
#include "model/Note.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace neumora;
using neumora::testing::sampleHymn;

namespace {

// Builds the score from the whole list of mappings parsed at once; the final true is the flag
// that, when false, leaves the score without an initial.
std::unique_ptr<ChantScore> readScore(ChantContext& ctxt, const std::u16string& gabc) {
    return std::make_unique<ChantScore>(&ctxt, Gabc::createMappingsFromSource(ctxt, gabc), true);
}

// 800 divided by 1.4, about 571.43, the same width the reading test passes as 571.4; the custos
// check below expects justified lines to end near this x.
constexpr double previewWidth = 800 / 1.4;

} // namespace

// When no clef is written first, the score supplies one at staff position 3 that belongs to no
// mapping. A written clef is used even after a double bar ("(::) (c2)", where the bar stays the
// first notation). When two clefs follow one another, the first opens the chant and the second
// stays in the list as a DoClef.
TEST(ChantScore, ChoosesTheStartingClefAndGathersTheNotations) {
    struct Case {
        const char16_t* body;
        int clefPosition;      // staff position of the starting clef
        bool sourceClef;       // the starting clef is the one written
        const char* firstKind; // class of the first notation
        // How many notations the score lists; the starting clef is not among them, so "(c3) A(f)"
        // gives 1.
        size_t notationCount;
    };
    const Case cases[] = {
        {u"(c3) A(f)", 1, true, "Punctum", 1},
        {u"A(f) B(g)", 3, false, "Punctum", 2},
        {u"(::) (c2) A(f)", -1, true, "DoubleBar", 2},
        {u"(f3) (c4) A(f)", 1, true, "DoClef", 2},
        {u"", 3, false, nullptr, 0},
    };
    // Each case gets a fresh context, so nothing carries over between cases.
    for (const auto& c : cases) {
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = readScore(*ctxt, u"%%\n" + std::u16string(c.body));
        SCOPED_TRACE(toUtf8(c.body));
        // Even the empty text gets a starting clef, so this pointer is never null in these cases.
        ASSERT_NE(score->startingClef, nullptr);
        EXPECT_EQ(score->startingClef->staffPosition, c.clefPosition);
        EXPECT_EQ(score->startingClef->elementIndex, -1);
        ASSERT_EQ(score->notations.size(), c.notationCount);
        if (c.firstKind) EXPECT_STREQ(score->notations[0]->className(), c.firstKind);
        // Compares pointers against every element of every mapping, which tells a written clef
        // from a supplied one.
        bool written = false;
        for (auto& mapping : score->mappings)
            for (auto& element : mapping->notations)
                written |= element.get() == score->startingClef;
        EXPECT_EQ(written, c.sourceClef);
        // Each notation records its own index in the list, points back to this score, and has a
        // mapping.
        for (size_t i = 0; i < score->notations.size(); ++i) {
            EXPECT_EQ(score->notations[i]->notationIndex, static_cast<int>(i));
            EXPECT_EQ(score->notations[i]->score, score.get());
            EXPECT_NE(score->notations[i]->mapping, nullptr);
        }
    }
}

// The notes list holds all five elements, including the bar, and numbers them 0 to 4.
TEST(ChantScore, NumbersElementsAndNotes) {
    auto ctxt = neumora::testing::makePreviewContext();
    // Notations: clivis (2 notes), bar, punctum, virga.
    auto score = readScore(*ctxt, u"%%\n(c4) A(hg) (,) B(f) C(gv)");
    ASSERT_EQ(score->notes.size(), 5u);
    // The bar has no note index (value_or gives -1), so note numbering skips it and goes on at 2
    // and 3.
    const int noteIndexes[] = {0, 1, -1, 2, 3};
    for (size_t i = 0; i < score->notes.size(); ++i) {
        EXPECT_EQ(score->notes[i]->getElementIndex(), static_cast<int>(i));
        auto noteIndex = score->notes[i]->getNoteIndex();
        EXPECT_EQ(noteIndex.value_or(-1), noteIndexes[i]) << i;
    }
}

// The initial is the first letter of the first syllable that has text, upper-cased: with a leading
// textless punctum and bar it comes from "le" as "L". A chant with no lyric gets none.
TEST(ChantScore, TakesTheInitialFromTheFirstLyric) {
    struct Case {
        const char16_t* body;
        const char* letter; // null: no initial
    };
    const Case cases[] = {
        {u"(c4) Ad(f) te(g)", "A"},
        {u"(c4) (f) (,) le(g)vá(h)vi(g)", "L"},
        {u"(c4) (f) (g) (::)", nullptr},
    };
    for (const auto& c : cases) {
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = readScore(*ctxt, u"%%\n" + std::u16string(c.body));
        SCOPED_TRACE(toUtf8(c.body));
        if (!c.letter) {
            EXPECT_EQ(score->dropCap, nullptr);
            continue;
        }
        ASSERT_NE(score->dropCap, nullptr);
        EXPECT_EQ(toUtf8(score->dropCap->text), c.letter);
    }
    // With the last constructor argument false, there is no initial even though "Ad" would give
    // one.
    auto ctxt = neumora::testing::makePreviewContext();
    auto plain = std::make_unique<ChantScore>(
        ctxt.get(), Gabc::createMappingsFromSource(*ctxt, u"%%\n(c4) Ad(f)"), false);
    EXPECT_EQ(plain->dropCap, nullptr);
}

// Each render uses its own context, so equal output shows the drawing depends only on the text and
// width.
TEST(ChantScore, TwoRendersOfOneTextAreIdentical) {
    auto render = [] {
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = readScore(*ctxt, sampleHymn());
        score->performLayout(*ctxt);
        score->layoutChantLines(*ctxt, previewWidth);
        return SvgWriter::serialize(*score->createSvgNode(*ctxt));
    };
    EXPECT_EQ(render(), render());
}

TEST(ChantScore, StacksItsLinesBelowOneAnother) {
    auto ctxt = neumora::testing::makePreviewContext();
    auto score = readScore(*ctxt, sampleHymn());
    score->performLayout(*ctxt);
    bool finishedCalled = false;
    // The callback receives the finished score itself; the flag is set only when it is this score.
    score->layoutChantLines(*ctxt, previewWidth,
                            [&](ChantScore& s) { finishedCalled = &s == score.get(); });
    EXPECT_TRUE(finishedCalled);
    ASSERT_GT(score->lines.size(), 3u);
    double heights = 0;
    for (size_t i = 0; i < score->lines.size(); ++i) {
        EXPECT_EQ(score->lines[i]->elementIndex, static_cast<int>(i));
        heights += score->lines[i]->bounds.height;
    }
    // The score's width is taken from the last line.
    EXPECT_DOUBLE_EQ(score->bounds.width, score->lines.back()->bounds.width);
    // Lines are stacked with a gap of 1.5 × 7 = 10.5 between neighbours, so four lines add 31.5 to
    // the sum of their heights.
    EXPECT_NEAR(score->bounds.height, heights + 1.5 * 7 * (score->lines.size() - 1), 1e-9);
    // Every notation on exactly one line, in order.
    int next = 0;
    // Each line must start at or after the end of the one before, and the last must end exactly at
    // the notation count.
    for (auto& line : score->lines) {
        EXPECT_GE(line->notationsStartIndex, next);
        next = line->notationsStartIndex + line->numNotationsOnLine;
    }
    EXPECT_EQ(next, static_cast<int>(score->notations.size()));
}

TEST(ChantScore, DrawsTheSampleHymnAsOneTree) {
    auto ctxt = neumora::testing::makePreviewContext();
    auto score = readScore(*ctxt, sampleHymn());
    score->performLayout(*ctxt);
    score->layoutChantLines(*ctxt, previewWidth);
    auto root = score->createSvgNode(*ctxt);

    ASSERT_EQ(root->name, "svg");
    std::vector<std::string> names;
    for (auto& [name, value] : root->attributes)
        names.emplace_back(name);
    // Attribute order is fixed, so serialized output is stable.
    EXPECT_EQ(names, (std::vector<std::string>{"xmlns", "version", "class", "width", "height",
                                               "viewBox"}));
    EXPECT_EQ(*root->getAttribute("class"), "Cantilex ChantScore");
    ASSERT_EQ(root->children.size(), 1u);
    SvgNode& group = *root->children[0];
    EXPECT_EQ(group.name, "g");
    EXPECT_TRUE(group.attributes.empty());
    // The group holds defs, the titles group, then one child per line in line order.
    ASSERT_EQ(group.children.size(), 2 + score->lines.size());
    // The drawing's defs end with a style element, added to a copy and not to the context's defs.
    SvgNode& defs = *group.children[0];
    EXPECT_EQ(defs.name, "defs");
    ASSERT_FALSE(defs.children.empty());
    EXPECT_EQ(defs.children.back()->name, "style");
    EXPECT_EQ(*group.children[1]->getAttribute("class"), "Titles");
    EXPECT_TRUE(group.children[1]->children.empty());
    // The context keeps its own defs without the style.
    EXPECT_NE(ctxt->defsNode->children.back()->name, "style");

    for (size_t i = 0; i < score->lines.size(); ++i) {
        SvgNode& line = *group.children[2 + i];
        EXPECT_EQ(*line.getAttribute("class"), "chantLine");
        auto staffLines = line.findAll("line", "staffLine");
        // Four staff lines, 14 apart, centred on y = 0.
        ASSERT_EQ(staffLines.size(), 4u);
        const char* ys[] = {"-21", "-7", "7", "21"};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(*staffLines[k]->getAttribute("y1"), ys[k]);
    }
    auto uses = root->findAll("use");
    ASSERT_FALSE(uses.empty());
    bool firstNote = false;
    // Only the first use that carries an id is checked; it must be the first note's.
    for (auto* use : uses)
        if (auto id = use->getAttribute("id")) {
            firstNote = *id == "note-1";
            break;
        }
    EXPECT_TRUE(firstNote);
    auto initials = root->findAll("text", "dropCap");
    ASSERT_EQ(initials.size(), 1u);
    // The initial's text may be split across child nodes, so it is joined before comparing.
    std::string initialText = initials[0]->text;
    for (auto& child : initials[0]->children)
        initialText += child->text;
    EXPECT_EQ(initialText, "U");

    // Every line but the last ends with a custos; on a justified line its right edge lies within
    // 1.0 of the width.
    for (size_t i = 0; i < score->lines.size(); ++i) {
        auto& line = *score->lines[i];
        if (i + 1 < score->lines.size()) {
            ASSERT_NE(line.custos, nullptr) << "line " << i;
            if (line.justify)
                EXPECT_NEAR(line.custos->bounds.x + line.custos->bounds.width, previewWidth, 1.0)
                    << "line " << i;
        }
    }
    EXPECT_EQ(score->lines.back()->custos, nullptr);
}
