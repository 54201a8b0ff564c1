/*
 * Tests the custos: its glyph chosen from a staff position alone, and its layout inside a small
 * sequence. The fixture owns the elements and keeps only raw pointers in the sequence. layOut puts
 * the custos first, sets the default clef as starting clef and reindexes before laying out, so the
 * custos can look ahead to the next neume. glyphPosition turns the glyph's baseline back into a
 * staff position.
 */
#include "PreviewContext.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/NotationSequence.h"
#include "model/Note.h"
#include "model/Punctum.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace neumora;

namespace {

// A custos laid out at the start of a small score, before the given elements.
struct CustosTest : ::testing::Test {
    std::unique_ptr<ChantContext> ctxt = neumora::testing::makePreviewContext();
    std::unique_ptr<Clef> clef = Clef::defaultClef();
    std::vector<std::unique_ptr<ChantNotationElement>> owned;
    NotationSequence sequence;

    void addNeume(std::optional<Pitch> pitch) {
        auto neume = std::make_unique<Punctum>();
        neume->addNote(std::make_unique<Note>(pitch));
        add(std::move(neume));
    }
    void add(std::unique_ptr<ChantNotationElement> element) {
        sequence.notations.push_back(element.get());
        owned.push_back(std::move(element));
    }
    // Call once per custos, after the other elements are added: the custos goes in at the front,
    // and a second call would insert it again.
    const GlyphVisualizer& layOut(Custos& custos) {
        sequence.notations.insert(sequence.notations.begin(), &custos);
        sequence.startingClef = clef.get();
        sequence.indexNotations();
        custos.performLayout(*ctxt);
        EXPECT_EQ(custos.visualizers.size(), 1u);
        return *static_cast<const GlyphVisualizer*>(custos.visualizers.at(0));
    }
    double glyphPosition(const GlyphVisualizer& glyph) const {
        return -(glyph.bounds.y + glyph.origin.y) / ctxt->staffInterval;
    }
};

} // namespace

TEST(Custos, GlyphPointsUpLowAndDownHigh) {
    struct Case {
        int position;
        GlyphCode glyph;
    };
    // In this table odd positions take a long glyph and even ones a short one; up to 2 it points
    // up, from 3 down.
    const Case cases[] = {
        {-5, GlyphCode::CustosLong},     {-4, GlyphCode::CustosShort},
        {1, GlyphCode::CustosLong},      {2, GlyphCode::CustosShort},
        {3, GlyphCode::CustosDescLong},  {4, GlyphCode::CustosDescShort},
        {6, GlyphCode::CustosDescShort},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Custos::getGlyphCode(c.position), c.glyph) << c.position;
}

TEST_F(CustosTest, AutomaticTakesTheNextNeumesFirstPitch) {
    // Under the c4 clef Do octave 2 is on position 3.
    struct Case {
        Pitch pitch;
        int position;
        GlyphCode glyph;
    };
    // An octave is seven positions: La 1 is two below Do 2, so 1, and La 0 is 1 − 7 = −6. So 2
    // would be 7 and Do 4 would be 17; the table keeps 6 and −6 but brings 7 to 0, 17 to 3 and Do
    // 0's −11 to −4.
    const Case cases[] = {
        {Pitch(Step::Re, 2), 4, GlyphCode::CustosDescShort},
        {Pitch(Step::La, 1), 1, GlyphCode::CustosLong},
        {Pitch(Step::Fa, 2), 6, GlyphCode::CustosDescShort},
        {Pitch(Step::La, 0), -6, GlyphCode::CustosShort},
        // Far off the staff the custos is brought back by octaves.
        {Pitch(Step::So, 2), 0, GlyphCode::CustosShort},
        {Pitch(Step::Do, 4), 3, GlyphCode::CustosDescLong},
        {Pitch(Step::Do, 0), -4, GlyphCode::CustosShort},
    };
    for (const auto& c : cases) {
        // Only the sequence's pointers are cleared, which also drops the previous pass's custos;
        // owned keeps every earlier neume alive.
        sequence.notations.clear();
        addNeume(c.pitch);
        Custos custos(true);
        const auto& glyph = layOut(custos);
        EXPECT_EQ(custos.staffPosition, c.position) << c.position;
        EXPECT_EQ(glyph.glyphCode, c.glyph) << c.position;
        EXPECT_NEAR(glyphPosition(glyph), c.position, 1e-9);
    }
}

TEST_F(CustosTest, AutomaticLooksPastSignsToTheNextNeume) {
    add(std::make_unique<FullBar>());
    addNeume(Pitch(Step::La, 1));
    Custos custos(true);
    layOut(custos);
    EXPECT_EQ(custos.staffPosition, 1);
}

// With no neume to follow, position 0 gives the short upward glyph, as in the glyph table.
TEST_F(CustosTest, AutomaticWithNoNeumeAfterItStaysInTheMiddle) {
    add(std::make_unique<FullBar>());
    Custos custos(true);
    const auto& glyph = layOut(custos);
    EXPECT_EQ(custos.staffPosition, 0);
    EXPECT_EQ(glyph.glyphCode, GlyphCode::CustosShort);
}

TEST_F(CustosTest, WrittenCustosKeepsItsPosition) {
    addNeume(Pitch(Step::La, 1));
    Custos custos;
    custos.staffPosition = 8;
    const auto& glyph = layOut(custos);
    EXPECT_EQ(custos.staffPosition, 8);
    // A written 8 is kept, while an automatic 7 is brought to 0.
    EXPECT_EQ(glyph.glyphCode, GlyphCode::CustosDescShort);
    EXPECT_NEAR(glyphPosition(glyph), 8, 1e-9);
}

TEST_F(CustosTest, OnlyAnAutomaticCustosIsLaidOutAgainWhenTheScoreChanges) {
    Custos automatic(true), written;
    layOut(automatic);
    written.performLayout(*ctxt);
    EXPECT_FALSE(automatic.needsLayout);
    EXPECT_FALSE(written.needsLayout);
    automatic.resetDependencies();
    written.resetDependencies();
    // resetDependencies marks only the automatic custos for layout again.
    EXPECT_TRUE(automatic.needsLayout);
    EXPECT_FALSE(written.needsLayout);
}
