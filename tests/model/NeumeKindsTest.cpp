/*
 * Checks, kind by kind, which glyph each note of a neume gets and where its notes, stems and
 * joining lines land after layout. Each test builds a neume from staff positions with makeNeume
 * and sets note shape, liquescence or modifiers. It then calls performLayout on a preview context
 * and reads glyphOf, note bounds, or the VirgaLineVisualizer and NeumeLineVisualizer children that
 * visualizersOf finds. Note fields are set before performLayout, since the checked glyphs and
 * positions are the ones layout chose. The oriscus tests also put the neume in a NotationSequence
 * so that layout can see the neume after it.
 */
#include "NeumeTestSupport.h"
#include "PreviewContext.h"

#include "drawing/Glyph.h"
#include "drawing/NeumeLineVisualizer.h"
#include "drawing/VirgaLineVisualizer.h"
#include "model/BasicNeumes.h"
#include "model/Clef.h"
#include "model/CompoundNeumes.h"
#include "model/NotationSequence.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::testing;

namespace {

using G = GlyphCode;
using L = LiquescentType;
using S = NoteShape;
using M = NoteShapeModifiers;

// Scales a glyph's table width by 0.07 so it can be compared with note bounds, as the torculus
// resupinus check on the last note's right edge does.
double glyphWidth(GlyphCode code) {
    return Glyphs::get(code).width * 0.07;
}

// Collects one glyph per note, in note order, so a whole neume can be compared against one
// expected vector.
std::vector<GlyphCode> glyphsOf(const Neume& neume) {
    std::vector<GlyphCode> result;
    for (const auto& note : neume.notes)
        result.push_back(glyphOf(*note));
    return result;
}

// A note's shape, liquescence and modifiers, and the glyph they call for.
struct GlyphCase {
    S shape;
    L liquescent;
    M modifiers;
    G glyph;
};

// gtest builds a new fixture for each test, so every test lays out its neumes against its own
// preview context.
class NeumeKindsTest : public ::testing::Test {
protected:
    std::unique_ptr<ChantContext> ctxt = makePreviewContext();
};

TEST_F(NeumeKindsTest, PunctumGlyphs) {
    // Each row sets up one punctum note and names the glyph layout must pick. In the InitioDebilis
    // row, liquescence wins over Cavum and gives PunctumQuadratumLiquescent. An inclinatum keeps a
    // diamond glyph when liquescent and becomes PunctumCavum with Cavum.
    const GlyphCase cases[] = {
        {S::Inclinatum, L::SmallDescending, M::None, G::PunctumInclinatumLiquescent},
        {S::Oriscus, L::LargeAscending, M::None, G::OriscusLiquescent},
        {S::Default, L::LargeAscending, M::None, G::PunctumQuadratumAscLiquescent},
        {S::Default, L::SmallDescending, M::None, G::PunctumQuadratumDesLiquescent},
        {S::Default, L::Large, M::None, G::PunctumQuadratumLiquescent},
        {S::Default, L::InitioDebilis, M::Cavum, G::PunctumQuadratumLiquescent},
        {S::Inclinatum, L::None, M::Cavum, G::PunctumCavum},
        {S::Inclinatum, L::None, M::None, G::PunctumInclinatum},
        {S::Quilisma, L::None, M::None, G::Quilisma},
        {S::Default, L::None, M::None, G::PunctumQuadratum},
    };
    for (const auto& c : cases) {
        // A new single-note punctum is built for each row, so no glyph from an earlier row carries
        // over.
        auto punctum = makeNeume<Punctum>({0});
        punctum->notes[0]->shape = c.shape;
        punctum->notes[0]->liquescent = c.liquescent;
        punctum->notes[0]->shapeModifiers = c.modifiers;
        punctum->performLayout(*ctxt);
        EXPECT_EQ(glyphOf(*punctum->notes[0]), c.glyph) << glyphCodeName(c.glyph);
    }
}

TEST_F(NeumeKindsTest, ApostrophaGlyphs) {
    // Apostropha::getNoteGlyphCode is called on a bare note, with no layout. A Stropha shape keeps
    // its glyph whatever the liquescence or modifier. The default shape picks the liquescent
    // glyphs before PunctumCavum.
    const GlyphCase cases[] = {
        {S::Stropha, L::LargeAscending, M::Cavum, G::Stropha},
        {S::Default, L::LargeAscending, M::Cavum, G::PunctumQuadratumAscLiquescent},
        {S::Default, L::SmallDescending, M::None, G::PunctumQuadratumDesLiquescent},
        {S::Default, L::None, M::Cavum, G::PunctumCavum},
        {S::Default, L::None, M::None, G::PunctumQuadratum},
    };
    for (const auto& c : cases) {
        auto note = makeNote(0, c.shape, c.liquescent, c.modifiers);
        EXPECT_EQ(Apostropha::getNoteGlyphCode(*note), c.glyph) << glyphCodeName(c.glyph);
    }
}

TEST_F(NeumeKindsTest, StrophaeStandCloserThanApostrophae) {
    // advance is the expected gap from one note's right edge to the next note's left edge. In the
    // distropha rows the gap is 4 when both notes are strophae, 6 when one is, and 8 when neither
    // is. In the tristropha rows every gap is 4 or 8, depending only on whether the first note is
    // a stropha. For example, Default, Stropha, Stropha still spaces both gaps by 8.
    struct Case {
        std::vector<S> shapes;
        double advance;
    } cases[] = {
        {{S::Stropha, S::Stropha}, 4},
        {{S::Stropha, S::Default}, 6},
        {{S::Default, S::Stropha}, 6},
        {{S::Default, S::Default}, 8},
        {{S::Stropha, S::Stropha, S::Stropha}, 4},
        {{S::Stropha, S::Default, S::Default}, 4},
        {{S::Default, S::Stropha, S::Stropha}, 8},
        {{S::Default, S::Default, S::Default}, 8},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Neume> neume;
        // Two shapes make a Distropha and three make a Tristropha. All positions are 0, so only
        // the shapes change the spacing.
        if (c.shapes.size() == 2)
            neume = makeNeume<Distropha>({0, 0});
        else
            neume = makeNeume<Tristropha>({0, 0, 0});
        for (size_t i = 0; i < c.shapes.size(); ++i)
            neume->notes[i]->shape = c.shapes[i];
        neume->performLayout(*ctxt);
        for (size_t i = 1; i < c.shapes.size(); ++i) {
            const Note& before = *neume->notes[i - 1];
            // Checked to within 1e-9 rather than exactly, because the expected value is itself a
            // sum of an edge and a gap.
            EXPECT_NEAR(neume->notes[i]->bounds.x, before.bounds.right() + c.advance, 1e-9)
                << neume->className() << " note " << i << " advance " << c.advance;
        }
    }
}

TEST_F(NeumeKindsTest, VirgasAreSpacedFromTheirStems) {
    auto trivirga = makeNeume<Trivirga>({0, 0, 0});
    trivirga->performLayout(*ctxt);
    auto stems = visualizersOf<VirgaLineVisualizer>(*trivirga);
    ASSERT_EQ(stems.size(), 3u);
    // Notes stand 14 apart and each stem starts 6 to the right of its note. For the third note, x
    // is 28 and its stem is at 34. Each virga gets its own VirgaLineVisualizer.
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(trivirga->notes[i]->bounds.x, 14 * i);
        EXPECT_DOUBLE_EQ(stems[i]->bounds.x, 14 * i + 6);
    }
    // The same 14 step holds for a bivirga at position 1, with one stem per note.
    auto bivirga = makeNeume<Bivirga>({1, 1});
    bivirga->performLayout(*ctxt);
    EXPECT_DOUBLE_EQ(bivirga->notes[1]->bounds.x, 14);
    EXPECT_EQ(visualizersOf<VirgaLineVisualizer>(*bivirga).size(), 2u);
}

TEST_F(NeumeKindsTest, OriscusLeansTowardTheNextNeume) {
    auto clef = Clef::defaultClef();
    // Each row places the oriscus at position 0 and may put a punctum after it. With no modifier,
    // the glyph leans up (OriscusAsc) only toward a higher next note; it leans down otherwise,
    // including when nothing follows. A set pitch outranks the staff position: in "pitch decides"
    // the position is -2 but the pitch sits at 3, so it leans up. An Ascending or Descending
    // modifier outranks the neighbour, and liquescence outranks both.
    struct Case {
        const char* name;
        std::optional<int> nextPosition; // absent: no next neume
        std::optional<int> nextPitchPosition;
        M modifiers;
        L liquescent;
        G glyph;
    } cases[] = {
        {"higher", 1, 1, M::None, L::None, G::OriscusAsc},
        {"same", 0, 0, M::None, L::None, G::OriscusDes},
        {"lower", -2, -2, M::None, L::None, G::OriscusDes},
        {"nothing", std::nullopt, std::nullopt, M::None, L::None, G::OriscusDes},
        {"pitch decides", -2, 3, M::None, L::None, G::OriscusAsc},
        {"no pitch", 2, std::nullopt, M::None, L::None, G::OriscusAsc},
        {"written down", 2, 2, M::Descending, L::None, G::OriscusDes},
        {"written up", std::nullopt, std::nullopt, M::Ascending, L::None, G::OriscusAsc},
        {"liquescent", 2, 2, M::Ascending, L::SmallDescending, G::OriscusLiquescent},
    };
    for (const auto& c : cases) {
        auto oriscus = makeNeume<Oriscus>({0});
        oriscus->notes[0]->shape = S::Oriscus;
        oriscus->notes[0]->shapeModifiers = c.modifiers;
        oriscus->notes[0]->liquescent = c.liquescent;
        NotationSequence sequence;
        sequence.notations = {oriscus.get()};
        sequence.startingClef = clef.get();
        // The punctum is built in every row but joins the sequence only when nextPosition is set,
        // so in the "nothing" rows the oriscus stands alone.
        auto next = makeNeume<Punctum>({c.nextPosition.value_or(0)});
        if (c.nextPitchPosition)
            next->notes[0]->pitch = clef->staffPositionToPitch(*c.nextPitchPosition);
        if (c.nextPosition) sequence.notations.push_back(next.get());
        // The sequence is indexed after its list is final and before layout, which is when the
        // oriscus reads its neighbour.
        sequence.indexNotations();
        oriscus->performLayout(*ctxt);
        EXPECT_EQ(glyphOf(*oriscus->notes[0]), c.glyph) << c.name;
    }
}

TEST_F(NeumeKindsTest, OriscusWithoutDirectionIsLaidOutAgain) {
    // relayout says whether resetDependencies should mark a laid-out oriscus as needing layout
    // again. Only the oriscus without a direction modifier should; the previous test shows its
    // glyph depends on the next neume.
    struct Case {
        M modifiers;
        bool relayout;
    } cases[] = {{M::None, true}, {M::Ascending, false}, {M::Descending, false}};
    for (const auto& c : cases) {
        auto oriscus = makeNeume<Oriscus>({0});
        oriscus->notes[0]->shapeModifiers = c.modifiers;
        oriscus->performLayout(*ctxt);
        // Layout must clear needsLayout first; otherwise the check after resetDependencies would
        // prove nothing.
        ASSERT_FALSE(oriscus->needsLayout);
        oriscus->resetDependencies();
        EXPECT_EQ(oriscus->needsLayout, c.relayout) << static_cast<int>(c.modifiers);
    }
}

TEST_F(NeumeKindsTest, PesQuassusGlyphs) {
    // With positions 0, 1 the upper note stays a plain punctum despite LargeDescending. A leap of
    // 2 lets it take PunctumQuadratumDesLiquescent. A default lower shape with SmallDescending
    // gives two plain puncta.
    struct Case {
        std::vector<int> positions;
        S lowerShape;
        L upperLiquescent;
        std::vector<G> glyphs;
    } cases[] = {
        {{0, 1}, S::Oriscus, L::LargeDescending, {G::OriscusAsc, G::PunctumQuadratum}},
        {{0, 2}, S::Oriscus, L::LargeDescending, {G::OriscusAsc, G::PunctumQuadratumDesLiquescent}},
        {{0, 2}, S::Default, L::SmallDescending, {G::PunctumQuadratum, G::PunctumQuadratum}},
    };
    for (const auto& c : cases) {
        auto pes = makeNeume<PesQuassus>(c.positions);
        pes->notes[0]->shape = c.lowerShape;
        pes->notes[1]->liquescent = c.upperLiquescent;
        pes->performLayout(*ctxt);
        EXPECT_EQ(glyphsOf(*pes), c.glyphs);
    }
}

TEST_F(NeumeKindsTest, TorculusGlyphs) {
    // Each row sets the first note's liquescence and shape and the last note's liquescence on a 0,
    // 2, 1 torculus. An InitioDebilis first note becomes TerminatingDesLiquescent even with a
    // quilisma shape, yet InitioDebilis combined with Small leaves all three notes plain. A small
    // ascending end also draws TerminatingDesLiquescent, while the large liquescences pick the
    // punctum liquescent glyphs.
    struct Case {
        L firstLiquescent;
        S firstShape;
        L lastLiquescent;
        std::vector<G> glyphs;
    } cases[] = {
        {L::None,
         S::Default,
         L::None,
         {G::PunctumQuadratum, G::PunctumQuadratum, G::PunctumQuadratum}},
        {L::InitioDebilis,
         S::Quilisma,
         L::SmallAscending,
         {G::TerminatingDesLiquescent, G::PunctumQuadratum, G::TerminatingDesLiquescent}},
        {L::None,
         S::Quilisma,
         L::LargeAscending,
         {G::Quilisma, G::PunctumQuadratum, G::PunctumQuadratumAscLiquescent}},
        {L::None,
         S::Default,
         L::LargeDescending,
         {G::PunctumQuadratum, G::PunctumQuadratum, G::PunctumQuadratumDesLiquescent}},
        {L::InitioDebilis | L::Small,
         S::Default,
         L::None,
         {G::PunctumQuadratum, G::PunctumQuadratum, G::PunctumQuadratum}},
    };
    for (const auto& c : cases) {
        auto torculus = makeNeume<Torculus>({0, 2, 1});
        torculus->notes[0]->liquescent = c.firstLiquescent;
        torculus->notes[0]->shape = c.firstShape;
        torculus->notes[2]->liquescent = c.lastLiquescent;
        torculus->performLayout(*ctxt);
        EXPECT_EQ(glyphsOf(*torculus), c.glyphs);
    }
}

TEST_F(NeumeKindsTest, TorculusResupinusLastGlyph) {
    // The second note carries the Porrectus1 swash and the third has no glyph of its own (None).
    // Only the last glyph varies: SmallAscending gives TerminatingAscLiquescent, and with no
    // liquescence the last note is PodatusUpper.
    struct Case {
        L liquescent;
        G glyph;
    } cases[] = {
        {L::SmallAscending, G::TerminatingAscLiquescent},
        {L::LargeDescending, G::PunctumQuadratumDesLiquescent},
        {L::None, G::PodatusUpper},
    };
    for (const auto& c : cases) {
        auto neume = makeNeume<TorculusResupinus>({0, 2, 1, 2});
        neume->notes[3]->liquescent = c.liquescent;
        neume->performLayout(*ctxt);
        EXPECT_EQ(glyphsOf(*neume),
                  (std::vector<G>{G::PunctumQuadratum, G::Porrectus1, G::None, c.glyph}));
    }
    // The swash starts on the line that joins it to the first note; the last
    // note stands on the swash's end.
    auto neume = makeNeume<TorculusResupinus>({0, 2, 1, 2});
    neume->performLayout(*ctxt);
    auto lines = visualizersOf<NeumeLineVisualizer>(*neume);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0]->bounds.x, 6);
    EXPECT_DOUBLE_EQ(neume->notes[1]->bounds.x, 6);
    EXPECT_DOUBLE_EQ(neume->notes[3]->bounds.right(), 6 + glyphWidth(G::Porrectus1));
}

TEST_F(NeumeKindsTest, FlexusAfterASwashGlyphs) {
    // Both kinds end in a flexus after a Porrectus2 swash and must agree on the last two glyphs.
    // SmallDescending on the last note also turns the note before it into
    // PunctumQuadratumDesLiquescent, and the last note into TerminatingDesLiquescent. The large
    // liquescences change only the last glyph.
    struct Case {
        L liquescent;
        G beforeLast, last;
    } cases[] = {
        {L::SmallDescending, G::PunctumQuadratumDesLiquescent, G::TerminatingDesLiquescent},
        {L::LargeAscending, G::PunctumQuadratum, G::PunctumQuadratumAscLiquescent},
        {L::LargeDescending, G::PunctumQuadratum, G::PunctumQuadratumDesLiquescent},
        {L::None, G::PunctumQuadratum, G::PunctumQuadratum},
    };
    for (const auto& c : cases) {
        auto porrectusFlexus = makeNeume<PorrectusFlexus>({3, 1, 3, 2});
        porrectusFlexus->notes[3]->liquescent = c.liquescent;
        porrectusFlexus->performLayout(*ctxt);
        EXPECT_EQ(glyphsOf(*porrectusFlexus),
                  (std::vector<G>{G::Porrectus2, G::None, c.beforeLast, c.last}));

        // This is the same flexus preceded by a punctum at 0, so its expected list is the
        // porrectus flexus list with PunctumQuadratum in front.
        auto resupinusFlexus = makeNeume<TorculusResupinusFlexus>({0, 3, 1, 3, 2});
        resupinusFlexus->notes[4]->liquescent = c.liquescent;
        resupinusFlexus->performLayout(*ctxt);
        EXPECT_EQ(glyphsOf(*resupinusFlexus), (std::vector<G>{G::PunctumQuadratum, G::Porrectus2,
                                                              G::None, c.beforeLast, c.last}));
    }
}

TEST_F(NeumeKindsTest, ScandicusForms) {
    // With a virga shape on the top note, the first two notes form a podatus. The top note becomes
    // a punctum with one virga stem, placed at x 7.
    auto virgaForm = makeNeume<Scandicus>({0, 1, 2});
    virgaForm->notes[2]->shape = S::Virga;
    virgaForm->performLayout(*ctxt);
    EXPECT_EQ(glyphsOf(*virgaForm),
              (std::vector<G>{G::PodatusLower, G::PodatusUpper, G::PunctumQuadratum}));
    EXPECT_EQ(visualizersOf<VirgaLineVisualizer>(*virgaForm).size(), 1u);
    EXPECT_DOUBLE_EQ(virgaForm->notes[2]->bounds.x, 7);

    auto plain = makeNeume<Scandicus>({0, 1, 2});
    // A quilisma first note instead keeps its own glyph, and the podatus moves to the second and
    // third notes. The second note sits at x 7 and there is no virga stem.
    plain->notes[0]->shape = S::Quilisma;
    plain->performLayout(*ctxt);
    EXPECT_EQ(glyphsOf(*plain), (std::vector<G>{G::Quilisma, G::PodatusLower, G::PodatusUpper}));
    EXPECT_TRUE(visualizersOf<VirgaLineVisualizer>(*plain).empty());
    EXPECT_DOUBLE_EQ(plain->notes[1]->bounds.x, 7);
}

TEST_F(NeumeKindsTest, ScandicusFlexusForms) {
    // The virga form again draws the first two notes as a podatus; the two last notes are plain
    // puncta.
    auto virgaForm = makeNeume<ScandicusFlexus>({0, 1, 2, 1});
    virgaForm->notes[2]->shape = S::Virga;
    virgaForm->performLayout(*ctxt);
    EXPECT_EQ(glyphsOf(*virgaForm), (std::vector<G>{G::PodatusLower, G::PodatusUpper,
                                                    G::PunctumQuadratum, G::PunctumQuadratum}));
    // The clivis after the podatus hangs its stem on its left.
    auto lines = visualizersOf<NeumeLineVisualizer>(*virgaForm);
    ASSERT_EQ(lines.size(), 1u);
    // The stem and the top note both sit at x 14, written as 7 + 8 - 1.
    EXPECT_DOUBLE_EQ(lines[0]->bounds.x, 7 + 8 - 1);
    EXPECT_DOUBLE_EQ(virgaForm->notes[2]->bounds.x, 7 + 8 - 1);

    // Without the virga, the first note stays a plain punctum and the podatus shifts to the second
    // and third notes. The liquescent last note lands at x 22.
    auto plain = makeNeume<ScandicusFlexus>({0, 1, 2, 1});
    plain->notes[3]->liquescent = L::LargeAscending;
    plain->performLayout(*ctxt);
    EXPECT_EQ(glyphsOf(*plain),
              (std::vector<G>{G::PunctumQuadratum, G::PodatusLower, G::PodatusUpper,
                              G::PunctumQuadratumAscLiquescent}));
    EXPECT_DOUBLE_EQ(plain->notes[3]->bounds.x, 22);
}

TEST_F(NeumeKindsTest, DiamondsAfterAVirgaOrAPodatus) {
    // A descending climacus draws its first note as a punctum with a virga stem and the rest as
    // inclinata, spaced 14/3 apart from x 14. Notes 1, 2 and 3 sit at 14, about 18.67 and about
    // 23.33.
    auto climacus = makeNeume<Climacus>({3, 2, 1, 0});
    climacus->performLayout(*ctxt);
    EXPECT_EQ(glyphsOf(*climacus), (std::vector<G>{G::PunctumQuadratum, G::PunctumInclinatum,
                                                   G::PunctumInclinatum, G::PunctumInclinatum}));
    EXPECT_EQ(visualizersOf<VirgaLineVisualizer>(*climacus).size(), 1u);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(climacus->notes[i]->bounds.x, 14 + (i - 1) * 14.0 / 3, 1e-9) << i;

    // After a podatus, the first diamond stands at 7 + 0.68 * 8 = 12.44 and the next one 14/3
    // further on, at about 17.11.
    auto pesSubpunctis = makeNeume<PesSubpunctis>({0, 1, 0, -1});
    pesSubpunctis->performLayout(*ctxt);
    EXPECT_EQ(glyphsOf(*pesSubpunctis),
              (std::vector<G>{G::PodatusLower, G::PodatusUpper, G::PunctumInclinatum,
                              G::PunctumInclinatum}));
    EXPECT_NEAR(pesSubpunctis->notes[2]->bounds.x, 7 + 0.68 * 8, 1e-9);
    EXPECT_NEAR(pesSubpunctis->notes[3]->bounds.x, 7 + 0.68 * 8 + 14.0 / 3, 1e-9);
}

} // namespace
