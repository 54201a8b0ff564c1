/*
 * Checks how NeumeBuilder places notes, joining lines, stems and markings when a neume is laid
 * out. Most tests make a neume with makeNeume from staff positions and call performLayout with the
 * preview context. They then read each note's glyph with glyphOf, the note bounds, and the neume's
 * visualizers list filtered by type with visualizersOf. In that context a punctum is 7 wide, lines
 * weigh 1, and drawing y grows downwards, so position p sits at y = −7p. Tests that join a neume
 * to an earlier one put both in a NotationSequence, call indexNotations, and lay out the earlier
 * neume first.
 */
#include "NeumeTestSupport.h"
#include "PreviewContext.h"

#include "drawing/Glyph.h"
#include "drawing/LineaVisualizer.h"
#include "drawing/NeumeLineVisualizer.h"
#include "drawing/VirgaLineVisualizer.h"
#include "model/BasicNeumes.h"
#include "model/ChoralSign.h"
#include "model/Markings.h"
#include "model/NeumeBuilder.h"
#include "model/NotationSequence.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

using namespace neumora;
using namespace neumora::testing;

namespace {

// With the preview context: scaling 0.07, staff interval 7, line weight 1.
constexpr double punctumWidth = 7;
// Stem bottoms below are checked as a staff position's y plus this reach.
constexpr double hangBelow = 123.438 * 0.07 / 2.2; // how far a hanging line reaches past its note

double glyphWidth(GlyphCode code) {
    // Scales the glyph's table width by the preview context's 0.07, so expected x values line up
    // with notes drawn with that glyph.
    return Glyphs::get(code).width * 0.07;
}

// A neume with no layout rules of its own. It lets a test take a builder from build() and call
// noteAt and advanceBy by hand.
struct TestNeume : Neume {
    const char* className() const override { return "TestNeume"; }
};

class NeumeBuilderTest : public ::testing::Test {
protected:
    std::unique_ptr<ChantContext> ctxt = makePreviewContext();
};

TEST_F(NeumeBuilderTest, NoteAtRejectsAMissingNoteOrGlyph) {
    TestNeume neume;
    neume.addNote(makeNote(0));
    auto builder = neume.build(*ctxt);
    struct Case {
        Note* note;
        std::optional<GlyphCode> glyph;
        const char* message;
    } cases[] = {
        {nullptr, GlyphCode::PunctumQuadratum, "NeumeBuilder.noteAt: note must be a valid note"},
        {neume.notes[0].get(), std::nullopt,
         "NeumeBuilder.noteAt: glyph must be a valid glyph code"},
    };
    // noteAt throws std::logic_error with the message shown for a null note or an absent glyph. A
    // case that returns normally is reported through ADD_FAILURE.
    for (const auto& c : cases) {
        try {
            builder.noteAt(c.note, c.glyph);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The empty glyph is a glyph like any other.
    EXPECT_NO_THROW(builder.noteAt(neume.notes[0].get(), GlyphCode::None));
}

TEST_F(NeumeBuilderTest, PunctumIsAStaffIntervalWide) {
    auto punctum = makeNeume<Punctum>({0});
    punctum->performLayout(*ctxt);
    EXPECT_DOUBLE_EQ(punctum->bounds.width, punctumWidth);
    // The origin is the middle of the 7-wide note.
    EXPECT_DOUBLE_EQ(punctum->origin.x, 3.5);
}

TEST_F(NeumeBuilderTest, PodatusASecondApartStacksItsGlyphsWithoutALine) {
    auto podatus = makeNeume<Podatus>({0, 1});
    podatus->performLayout(*ctxt);
    const Note& lower = *podatus->notes[0];
    const Note& upper = *podatus->notes[1];
    EXPECT_EQ(glyphOf(lower), GlyphCode::PodatusLower);
    EXPECT_EQ(glyphOf(upper), GlyphCode::PodatusUpper);
    EXPECT_TRUE(visualizersOf<NeumeLineVisualizer>(*podatus).empty());
    // The right edges meet because the two glyphs are stacked in one column, so the neume is only
    // as wide as the lower glyph.
    EXPECT_DOUBLE_EQ(lower.bounds.right(), upper.bounds.right());
    EXPECT_DOUBLE_EQ(podatus->bounds.width, glyphWidth(GlyphCode::PodatusLower));
}

TEST_F(NeumeBuilderTest, PodatusAThirdApartGetsALineUnderItsUpperNote) {
    auto podatus = makeNeume<Podatus>({0, 2});
    podatus->performLayout(*ctxt);
    auto lines = visualizersOf<NeumeLineVisualizer>(*podatus);
    ASSERT_EQ(lines.size(), 1u);
    // The line stands at the lower square's right edge less the line weight, 6, and runs from y
    // −14 (position 2) down to 0 (position 0).
    EXPECT_DOUBLE_EQ(lines[0]->bounds.x, punctumWidth - 1);
    EXPECT_DOUBLE_EQ(lines[0]->bounds.y, -14);
    EXPECT_DOUBLE_EQ(lines[0]->bounds.height, 14);
    EXPECT_DOUBLE_EQ(podatus->notes[1]->bounds.right(), punctumWidth);
    EXPECT_EQ(podatus->visualizers[1], lines[0]); // between the two notes
}

TEST_F(NeumeBuilderTest, PodatusAfterARightAlignedLowerGlyphIsJoinedByALine) {
    // The initio debilis lower glyph is right-aligned: the next note needs a
    // line even a second apart, and starts on it.
    auto podatus = makeNeume<Podatus>({0, 1});
    podatus->notes[0]->liquescent = LiquescentType::InitioDebilis;
    podatus->performLayout(*ctxt);
    double lowerWidth = glyphWidth(GlyphCode::TerminatingDesLiquescent);
    auto lines = visualizersOf<NeumeLineVisualizer>(*podatus);
    ASSERT_EQ(lines.size(), 1u);
    // The lower glyph starts at 0. The line and the upper note both start one line weight inside
    // its right edge.
    EXPECT_DOUBLE_EQ(podatus->notes[0]->bounds.x, 0);
    EXPECT_DOUBLE_EQ(lines[0]->bounds.x, lowerWidth - 1);
    EXPECT_DOUBLE_EQ(podatus->notes[1]->bounds.x, lowerWidth - 1);
}

TEST_F(NeumeBuilderTest, PodatusGlyphs) {
    using L = LiquescentType;
    using G = GlyphCode;
    struct Case {
        L lower;
        NoteShape lowerShape;
        L upper;
        G lowerGlyph, upperGlyph;
    } cases[] = {
        {L::None, NoteShape::Default, L::None, G::PodatusLower, G::PodatusUpper},
        {L::InitioDebilis, NoteShape::Default, L::None, G::TerminatingDesLiquescent,
         G::PunctumQuadratum},
        {L::InitioDebilis, NoteShape::Default, L::SmallDescending, G::TerminatingDesLiquescent,
         G::PunctumQuadratumDesLiquescent},
        {L::None, NoteShape::Default, L::SmallAscending, G::BeginningAscLiquescent,
         G::TerminatingAscLiquescent},
        {L::None, NoteShape::Default, L::LargeAscending, G::PunctumQuadratum,
         G::PunctumQuadratumAscLiquescent},
        {L::None, NoteShape::Default, L::LargeDescending, G::PunctumQuadratum,
         G::PunctumQuadratumDesLiquescent},
        {L::None, NoteShape::Quilisma, L::None, G::Quilisma, G::PodatusUpper},
        {L::InitioDebilis, NoteShape::Quilisma, L::None, G::Quilisma, G::PunctumQuadratum},
        // An equality test: initio debilis with more bits is not the first row.
        {L::InitioDebilis | L::Small, NoteShape::Default, L::None, G::PodatusLower,
         G::PodatusUpper},
    };
    for (const auto& c : cases) {
        auto podatus = makeNeume<Podatus>({0, 2});
        podatus->notes[0]->liquescent = c.lower;
        podatus->notes[0]->shape = c.lowerShape;
        podatus->notes[1]->liquescent = c.upper;
        podatus->performLayout(*ctxt);
        // On failure the message names the expected glyph.
        EXPECT_EQ(glyphOf(*podatus->notes[0]), c.lowerGlyph) << glyphCodeName(c.lowerGlyph);
        EXPECT_EQ(glyphOf(*podatus->notes[1]), c.upperGlyph) << glyphCodeName(c.upperGlyph);
    }
}

TEST_F(NeumeBuilderTest, ClivisASecondApartHasOnlyAHangingLeftStem) {
    auto clivis = makeNeume<Clivis>({3, 2});
    clivis->performLayout(*ctxt);
    auto lines = visualizersOf<NeumeLineVisualizer>(*clivis);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(clivis->visualizers[0], lines[0]);
    // The stem hangs at the clivis's left edge from the upper note at position 3 (y −21). The
    // lower square sits a full width to the right, so the neume is 14 wide.
    EXPECT_DOUBLE_EQ(lines[0]->bounds.x, 0);
    EXPECT_DOUBLE_EQ(lines[0]->bounds.y, -21);
    // From the top line the stem reaches to the line below the lower note.
    EXPECT_NEAR(lines[0]->bounds.bottom(), -7 + hangBelow, 1e-9);
    EXPECT_DOUBLE_EQ(clivis->notes[0]->bounds.x, 0);
    EXPECT_DOUBLE_EQ(clivis->notes[1]->bounds.x, punctumWidth);
    EXPECT_DOUBLE_EQ(clivis->bounds.width, 2 * punctumWidth);
}

TEST_F(NeumeBuilderTest, ClivisAThirdApartAlsoJoinsItsSquares) {
    auto clivis = makeNeume<Clivis>({3, 1});
    clivis->performLayout(*ctxt);
    auto lines = visualizersOf<NeumeLineVisualizer>(*clivis);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0]->bounds.x, 0);
    // With the notes a third apart, the stem ends at −7, the lower note's own position, not one
    // below it.
    EXPECT_NEAR(lines[0]->bounds.bottom(), -7 + hangBelow, 1e-9);
    // The joining line runs from position 3 to position 1 at x 6. The lower note starts on it and
    // overlaps the upper square by the line weight, which makes the neume 13 wide.
    EXPECT_DOUBLE_EQ(lines[1]->bounds.x, punctumWidth - 1);
    EXPECT_DOUBLE_EQ(lines[1]->bounds.y, -21);
    EXPECT_DOUBLE_EQ(lines[1]->bounds.height, 14);
    EXPECT_DOUBLE_EQ(clivis->notes[1]->bounds.x, punctumWidth - 1);
    EXPECT_DOUBLE_EQ(clivis->bounds.width, 2 * punctumWidth - 1);
    // The expected drawing order is stem, upper note, joining line, lower note.
    std::vector<ChantLayoutElement*> order = {lines[0], clivis->notes[0].get(), lines[1],
                                              clivis->notes[1].get()};
    EXPECT_EQ(clivis->visualizers, order);
}

TEST_F(NeumeBuilderTest, ClivisLowerGlyphs) {
    using L = LiquescentType;
    using G = GlyphCode;
    struct Case {
        L lower;
        G glyph;
    } cases[] = {
        {L::None, G::PunctumQuadratum},
        {L::SmallDescending, G::TerminatingDesLiquescent},
        {L::Ascending, G::PunctumQuadratumAscLiquescent},
        {L::Descending, G::PunctumQuadratumDesLiquescent},
        // Equality tests: more bits than the direction fall through.
        {L::LargeDescending, G::PunctumQuadratum},
        {L::LargeAscending, G::PunctumQuadratum},
    };
    for (const auto& c : cases) {
        auto clivis = makeNeume<Clivis>({3, 1});
        clivis->notes[1]->liquescent = c.lower;
        clivis->performLayout(*ctxt);
        EXPECT_EQ(glyphOf(*clivis->notes[1]), c.glyph) << glyphCodeName(c.glyph);
    }
}

TEST_F(NeumeBuilderTest, ClivisOnAnOriscusHasNoLeftStem) {
    auto clivis = makeNeume<Clivis>({3, 2});
    clivis->notes[0]->shape = NoteShape::Oriscus;
    clivis->performLayout(*ctxt);
    EXPECT_EQ(glyphOf(*clivis->notes[0]), GlyphCode::OriscusDes);
    // The descending oriscus glyph stands where the stem would be, so no line is made at all.
    EXPECT_TRUE(visualizersOf<NeumeLineVisualizer>(*clivis).empty());
}

TEST_F(NeumeBuilderTest, ClivisJoinedToThePreviousNeume) {
    struct Case {
        int previousPosition;
        TrailingSpace previousSpace;
        bool withNotations;
        int lines;
        double lineX, lineBottom;
    } cases[] = {
        // Joined: the line comes from the previous neume, one weight left.
        {0, TrailingSpace::fixed(0), true, 1, -1, 0},
        // Joined a step apart: nothing to draw.
        {2, TrailingSpace::fixed(0), true, 0, 0, 0},
        // Not joined, or no notation list: the usual hanging stem.
        {0, DefaultTrailingSpace, true, 1, 0, -7 + hangBelow},
        {0, TrailingSpace::fixed(0), false, 1, 0, -7 + hangBelow},
    };
    for (const auto& c : cases) {
        auto previous = makeNeume<Punctum>({c.previousPosition});
        previous->trailingSpace = c.previousSpace;
        auto clivis = makeNeume<Clivis>({3, 2});
        NotationSequence sequence;
        sequence.notations = {previous.get(), clivis.get()};
        if (c.withNotations) sequence.indexNotations();
        // In the joined case with the previous note at 0, the line runs from that note (bottom y
        // 0) up to the clivis at x −1, and the clivis's first note starts on it. With the previous
        // note at 2, one step below 3, the squares meet with no line.
        previous->performLayout(*ctxt);
        clivis->performLayout(*ctxt);

        auto lines = visualizersOf<NeumeLineVisualizer>(*clivis);
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.previousPosition;
        if (c.lines == 0) {
            EXPECT_DOUBLE_EQ(clivis->notes[0]->bounds.x, 0);
            // When no line is expected, only the first note's x is checked.
            continue;
        }
        EXPECT_DOUBLE_EQ(lines[0]->bounds.x, c.lineX);
        EXPECT_NEAR(lines[0]->bounds.bottom(), c.lineBottom, 1e-9);
        EXPECT_DOUBLE_EQ(clivis->notes[0]->bounds.x, c.lineX);
    }
}

TEST_F(NeumeBuilderTest, VirgaStemSide) {
    struct Case {
        NoteShapeModifiers modifiers;
        double stemX;
    } cases[] = {
        {NoteShapeModifiers::None, punctumWidth - 1},
        {NoteShapeModifiers::Reverse, 0},
    };
    for (const auto& c : cases) {
        auto virga = makeNeume<Virga>({0});
        virga->notes[0]->shapeModifiers = c.modifiers;
        virga->performLayout(*ctxt);
        auto stems = visualizersOf<VirgaLineVisualizer>(*virga);
        ASSERT_EQ(stems.size(), 1u);
        EXPECT_EQ(glyphOf(*virga->notes[0]), GlyphCode::PunctumQuadratum);
        // By default the stem stands at the right edge less the line weight, 6, and with Reverse
        // at the left edge. Its top is at the note's y, 0.
        EXPECT_DOUBLE_EQ(stems[0]->bounds.x, c.stemX);
        EXPECT_DOUBLE_EQ(stems[0]->bounds.y, 0);
    }
}

TEST_F(NeumeBuilderTest, PorrectusSwashFollowsTheInterval) {
    using G = GlyphCode;
    struct Case {
        int difference;
        G swash;
    } cases[] = {
        {1, G::Porrectus1}, {2, G::Porrectus2}, {3, G::Porrectus3},
        {4, G::Porrectus4}, {5, G::None},       {-1, G::None},
    };
    for (const auto& c : cases) {
        // The positions fall from 4 by the case's difference, then rise one step for the last
        // note. For example, difference 2 gives {4, 2, 3} and Porrectus2, while 5 and −1 get no
        // swash glyph.
        auto porrectus = makeNeume<Porrectus>({4, 4 - c.difference, 5 - c.difference});
        porrectus->performLayout(*ctxt);
        const Note& start = *porrectus->notes[0];
        const Note& end = *porrectus->notes[1];
        const Note& last = *porrectus->notes[2];
        EXPECT_EQ(glyphOf(start), c.swash) << c.difference;
        EXPECT_EQ(glyphOf(end), G::None);
        EXPECT_EQ(glyphOf(last), G::PodatusUpper);
        EXPECT_DOUBLE_EQ(start.bounds.x, 0);
        // The end note has no glyph of its own and starts where the swash ends.
        EXPECT_DOUBLE_EQ(end.bounds.x, glyphWidth(c.swash));
        // The last note stands on the swash's end.
        EXPECT_DOUBLE_EQ(last.bounds.right(), glyphWidth(c.swash));
        // Only the left stem: the last note is a step above the end note.
        auto lines = visualizersOf<NeumeLineVisualizer>(*porrectus);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(porrectus->visualizers[0], lines[0]);
        EXPECT_DOUBLE_EQ(lines[0]->bounds.x, 0);
    }
}

TEST_F(NeumeBuilderTest, PorrectusLastNoteALeapAboveGetsALineAtTheSwashEnd) {
    // The last note is two above the end note, a leap, so a second line stands at the swash's end
    // less the line weight. The neume stays as wide as the swash.
    auto porrectus = makeNeume<Porrectus>({3, 1, 3});
    porrectus->performLayout(*ctxt);
    double swash = glyphWidth(GlyphCode::Porrectus2);
    auto lines = visualizersOf<NeumeLineVisualizer>(*porrectus);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[1]->bounds.x, swash - 1);
    EXPECT_DOUBLE_EQ(porrectus->notes[2]->bounds.right(), swash);
    EXPECT_DOUBLE_EQ(porrectus->bounds.width, swash);
}

TEST_F(NeumeBuilderTest, InclinataAdvanceByTwoThirdsPerStepAndMoreAtTheSamePitch) {
    auto run = makeNeume<PunctaInclinata>({4, 3, 2, 2, 0});
    run->notes[4]->liquescent = LiquescentType::SmallDescending;
    run->performLayout(*ctxt);
    // A step down of one advances 2/3 of 7, the repeated 2 advances 1.1 of 7, and the drop of two
    // from 2 to 0 advances 4/3 of 7. That gives x = 0, 14/3, 28/3, 28/3 + 7.7 and 28/3 + 7.7 +
    // 28/3.
    const double unit = 7;
    const double expected[] = {0, unit * 2 / 3, unit * 4 / 3, unit * 4 / 3 + unit * 1.1,
                               unit * 4 / 3 + unit * 1.1 + unit * 4 / 3};
    for (size_t i = 0; i < run->notes.size(); ++i)
        EXPECT_NEAR(run->notes[i]->bounds.x, expected[i], 1e-9) << i;
    EXPECT_EQ(glyphOf(*run->notes[0]), GlyphCode::PunctumInclinatum);
    EXPECT_EQ(glyphOf(*run->notes[4]), GlyphCode::PunctumInclinatumLiquescent);
    EXPECT_TRUE(visualizersOf<NeumeLineVisualizer>(*run).empty());
}

TEST_F(NeumeBuilderTest, LargeLiquescentDiamondIsAStropha) {
    auto run = makeNeume<PunctaInclinata>({2, 1});
    run->notes[1]->liquescent = LiquescentType::LargeDescending;
    run->performLayout(*ctxt);
    // A large descending liquescent on a diamond becomes a stropha but keeps the diamond's advance
    // of two-thirds.
    EXPECT_EQ(glyphOf(*run->notes[1]), GlyphCode::Stropha);
    EXPECT_NEAR(run->notes[1]->bounds.x, 7.0 * 2 / 3, 1e-9);
}

TEST_F(NeumeBuilderTest, PesQuassusUpperNote) {
    // A second apart: the upper note is a virga.
    auto second = makeNeume<PesQuassus>({0, 1});
    second->performLayout(*ctxt);
    EXPECT_TRUE(visualizersOf<NeumeLineVisualizer>(*second).empty());
    auto stems = visualizersOf<VirgaLineVisualizer>(*second);
    ASSERT_EQ(stems.size(), 1u);
    // The upper note stands beside the lower one, so its virga stem sits at its right edge, 14,
    // less the line weight: 13.
    EXPECT_DOUBLE_EQ(stems[0]->bounds.x, 2 * punctumWidth - 1);

    // A third apart: a joining line, and a stem hanging from the upper note's
    // right edge past the lower note.
    auto third = makeNeume<PesQuassus>({0, 2});
    third->performLayout(*ctxt);
    EXPECT_TRUE(visualizersOf<VirgaLineVisualizer>(*third).empty());
    auto lines = visualizersOf<NeumeLineVisualizer>(*third);
    ASSERT_EQ(lines.size(), 2u);
    // A third apart, the upper note moves onto the joining line at 6. The stem at 12 runs from
    // position 2 down past the lower note at 0.
    EXPECT_DOUBLE_EQ(third->notes[1]->bounds.x, punctumWidth - 1);
    EXPECT_DOUBLE_EQ(lines[1]->bounds.x, 2 * punctumWidth - 2);
    EXPECT_DOUBLE_EQ(lines[1]->bounds.y, -14);
    EXPECT_NEAR(lines[1]->bounds.bottom(), hangBelow, 1e-9);
    EXPECT_EQ(third->visualizers.back(), lines[1]);
}

TEST_F(NeumeBuilderTest, WithLineEndingAtWithoutALastNoteDoesNothing) {
    TestNeume neume;
    neume.addNote(makeNote(0));
    auto builder = neume.build(*ctxt);
    // noteAt moves the builder's x past the 7-wide glyph and advanceBy adds 3, so x ends at 10.
    builder.noteAt(neume.notes[0].get(), GlyphCode::PunctumQuadratum).advanceBy(3);
    // With nothing to join, this call adds no line and leaves x as it was.
    builder.withLineEndingAt(neume.notes[0].get());
    EXPECT_EQ(neume.visualizers.size(), 1u);
    EXPECT_DOUBLE_EQ(builder.x, punctumWidth + 3);
}

TEST_F(NeumeBuilderTest, LineaFramesItsNote) {
    auto punctum = makeNeume<Punctum>({0});
    punctum->notes[0]->shapeModifiers = NoteShapeModifiers::Linea;
    punctum->performLayout(*ctxt);
    auto frames = visualizersOf<LineaVisualizer>(*punctum);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(punctum->visualizers[0], frames[0]);
    EXPECT_DOUBLE_EQ(frames[0]->bounds.x, 0);
    // The frame adds 2.5 on each side: the note starts at 2.5, the neume is 12 wide, and its
    // origin is at 6.
    EXPECT_DOUBLE_EQ(punctum->notes[0]->bounds.x, 2.5);
    // The neume's origin is the middle of the frame.
    EXPECT_DOUBLE_EQ(punctum->origin.x, 6);
    EXPECT_DOUBLE_EQ(punctum->bounds.width, punctumWidth + 5);
}

TEST_F(NeumeBuilderTest, VisualizersAreDrawnLinesFramesNotesStemsThenMarkings) {
    auto virga = makeNeume<Virga>({0});
    Note* note = virga->notes[0].get();
    note->shapeModifiers = NoteShapeModifiers::Linea;
    note->editMarks().accent = std::make_unique<Accent>(*ctxt, note);
    note->editMarks().ictus = std::make_unique<Ictus>(*ctxt, note);
    note->editMarks().morae.push_back(std::make_unique<Mora>(*ctxt, note));
    note->editMarks().episemata.push_back(std::make_unique<HorizontalEpisema>(note));
    note->editMarks().choralSign = std::make_unique<ChoralSign>(*ctxt, u"t", note, 0);
    virga->performLayout(*ctxt);

    // The markings were attached as accent, ictus, mora, episema and choral sign. Layout still
    // orders them as episema, mora, ictus, accent and choral sign, after the frame, the note and
    // the stem.
    std::vector<const std::type_info*> expected = {&typeid(LineaVisualizer),
                                                   &typeid(Note),
                                                   &typeid(VirgaLineVisualizer),
                                                   &typeid(HorizontalEpisema),
                                                   &typeid(Mora),
                                                   &typeid(Ictus),
                                                   &typeid(Accent),
                                                   &typeid(ChoralSign)};
    ASSERT_EQ(virga->visualizers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(typeid(*virga->visualizers[i]), *expected[i]) << i;
}

TEST_F(NeumeBuilderTest, MarkingsFollowAllNotesInNoteOrder) {
    auto clivis = makeNeume<Clivis>({3, 1});
    Note* first = clivis->notes[0].get();
    Note* second = clivis->notes[1].get();
    first->editMarks().morae.push_back(std::make_unique<Mora>(*ctxt, first));
    second->editMarks().episemata.push_back(std::make_unique<HorizontalEpisema>(second));
    second->editMarks().morae.push_back(std::make_unique<Mora>(*ctxt, second));
    clivis->performLayout(*ctxt);
    const auto& v = clivis->visualizers;
    // The clivis's four drawn parts come first (stem, upper note, line, lower note). Then come the
    // first note's mora and the second note's episema and mora.
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[3], second);
    EXPECT_EQ(v[4], first->marks().morae[0].get());
    EXPECT_EQ(v[5], second->marks().episemata[0].get());
    EXPECT_EQ(v[6], second->marks().morae[0].get());
}

// Joins the source asks for: a square pes ("q"), a long or short stem on a
// clivis ("[ll:1]", "[ll:0]") and a neume fused to the one before ("@").
TEST_F(NeumeBuilderTest, ThePesQuadratumStandsItsSquaresSideBySideOnALine) {
    for (int upper : {0, 2}) {
        SCOPED_TRACE(upper);
        auto pes = makeNeume<Podatus>({-1, upper});
        // quadratum on the lower note replaces the stacked pes glyphs with two squares side by
        // side, even a step apart (upper at 0).
        pes->notes[0]->quadratum = true;
        pes->performLayout(*ctxt);
        const Note& low = *pes->notes[0];
        const Note& high = *pes->notes[1];
        EXPECT_EQ(glyphOf(low), GlyphCode::PunctumQuadratum);
        EXPECT_EQ(glyphOf(high), GlyphCode::PunctumQuadratum);
        auto lines = visualizersOf<NeumeLineVisualizer>(*pes);
        ASSERT_EQ(lines.size(), 1u);
        // The line stands where the lower square ends, the upper one on it.
        EXPECT_DOUBLE_EQ(lines[0]->bounds.x, punctumWidth - 1);
        EXPECT_DOUBLE_EQ(high.bounds.x, punctumWidth - 1);
        EXPECT_DOUBLE_EQ(pes->bounds.width, 2 * punctumWidth - 1);
    }
}

TEST_F(NeumeBuilderTest, AClivisStemIsLongOrShortAsWrittenElseAsTheStaffDecides) {
    struct Case {
        int upper, lower;
        std::optional<bool> longStem;
        bool reachesAPositionLower;
    } cases[] = {
        {-2, -3, std::nullopt, false}, // upper note in a space
        {-2, -3, true, true},
        {-1, -2, std::nullopt, true}, // upper note on a line
        {-1, -2, false, false},
        {-3, -4, std::nullopt, false}, // the stem would leave the staff
        {-3, -4, true, true},
        {1, -1, true, false}, // wider than a step: the stem ends at its note
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.upper) + " " + std::to_string(c.lower));
        auto clivis = makeNeume<Clivis>({c.upper, c.lower});
        clivis->notes[0]->longStem = c.longStem;
        clivis->performLayout(*ctxt);
        auto lines = visualizersOf<NeumeLineVisualizer>(*clivis);
        ASSERT_FALSE(lines.empty());
        // The expected bottom is the lower note's y, taken one position lower when the stem is
        // long, plus hangBelow. For −1 over −2 with no choice written, the upper note is on a
        // line, so the stem is long and ends at 21 + hangBelow.
        const double bottom = -(c.lower - (c.reachesAPositionLower ? 1 : 0)) * 7 + hangBelow;
        EXPECT_NEAR(lines[0]->bounds.bottom(), bottom, 1e-9);
    }
}

TEST_F(NeumeBuilderTest, AFusedNeumeIsJoinedToTheNeumeBefore) {
    struct Case {
        int previous, first;
        bool fused;
        int lines;
    } cases[] = {
        {-1, 1, true, 1},  // a third apart: a line joins them
        {-1, 0, true, 0},  // a step apart: the squares meet
        {-1, 1, false, 0}, // not fused: no line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " " + std::to_string(c.first));
        auto previous = makeNeume<Punctum>({c.previous});
        previous->trailingSpace = TrailingSpace::fixed(0);
        auto punctum = makeNeume<Punctum>({c.first});
        // fusedToPrevious on the first note asks for the join, and the previous neume also has a
        // trailing space of 0.
        punctum->notes[0]->fusedToPrevious = c.fused;
        NotationSequence sequence;
        sequence.notations = {previous.get(), punctum.get()};
        sequence.indexNotations();
        previous->performLayout(*ctxt);
        punctum->performLayout(*ctxt);
        auto lines = visualizersOf<NeumeLineVisualizer>(*punctum);
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        if (c.lines) {
            // The line reaches back over the end of the square before.
            EXPECT_DOUBLE_EQ(lines[0]->bounds.x, -1);
            // The line's bottom is at the previous note's y, −previous·7, which is 7 for a note at
            // −1.
            EXPECT_NEAR(lines[0]->bounds.bottom(), -c.previous * 7, 1e-9);
        }
    }
}

} // namespace
