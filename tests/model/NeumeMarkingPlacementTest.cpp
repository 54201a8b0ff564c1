/*
 * Tests the Neume operations that choose positionHint for a note's episemata, morae, ictus and
 * choral sign. They are first called directly on a bare TestNeume, then reached through the layout
 * of real kinds. The fixture appends notes to one shared neume and attaches markings with chosen
 * hints. Each test calls a placement operation and reads the hints back.
 */
#include "NeumeTestSupport.h"
#include "PreviewContext.h"

#include "model/BasicNeumes.h"
#include "model/ChoralSign.h"
#include "model/CompoundNeumes.h"
#include "model/Markings.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::testing;

namespace {

using H = MarkingPositionHint;

struct TestNeume : Neume {
    const char* className() const override { return "TestNeume"; }
};

// The placement operations only set hints; the markings' own geometry is
// theirs.
class NeumeMarkingPlacementTest : public ::testing::Test {
protected:
    std::unique_ptr<ChantContext> ctxt = makePreviewContext();
    TestNeume neume;

    // Appends a note at the given staff position to the shared neume and returns it. The neume
    // owns each note through a smart pointer, so earlier references stay valid as more notes are
    // added.
    Note& note(int staffPosition) {
        neume.addNote(makeNote(staffPosition));
        return *neume.notes.back();
    }
    // Adds the episema through editMarks, then reads it back through marks to set the hint. The
    // returned reference is to the episema the note owns.
    HorizontalEpisema& episema(Note& n, H hint = H::Default) {
        n.editMarks().episemata.push_back(std::make_unique<HorizontalEpisema>(&n));
        n.marks().episemata.back()->positionHint = hint;
        return *n.marks().episemata.back();
    }
    // Works like episema, except that building a mora needs the context.
    Mora& mora(Note& n, H hint = H::Default) {
        n.editMarks().morae.push_back(std::make_unique<Mora>(*ctxt, &n));
        n.marks().morae.back()->positionHint = hint;
        return *n.marks().morae.back();
    }
};

TEST_F(NeumeMarkingPlacementTest, EpisemataTakeTheHintOnlyWhereDefault) {
    Note& n = note(0);
    auto& free = episema(n);
    auto& fixed = episema(n, H::Below);
    n.editMarks().choralSign = std::make_unique<ChoralSign>(*ctxt, u"t", &n, 0);
    n.marks().choralSign->positionHint = H::Below;
    // The return value of 2 matches the two episemata. Only the Default one becomes Above and the
    // written Below stays, while the choral sign is moved to Above despite its Below hint. On a
    // note with no markings, positionEpisemataBelow returns 0.
    EXPECT_EQ(neume.positionEpisemataAbove(n), 2);
    EXPECT_EQ(free.positionHint, H::Above);
    EXPECT_EQ(fixed.positionHint, H::Below);
    // The choral sign follows whatever hint it had.
    EXPECT_EQ(n.marks().choralSign->positionHint, H::Above);

    Note& bare = note(1);
    EXPECT_EQ(neume.positionEpisemataBelow(bare), 0);
}

TEST_F(NeumeMarkingPlacementTest, PodatusEpisemataAndIctus) {
    Note& bottom = note(0);
    Note& top = note(2);
    auto& low = episema(bottom);
    auto& high = episema(top);
    top.editMarks().ictus = std::make_unique<Ictus>(*ctxt, &top);
    // The lower note's episema goes below and the upper note's goes above. The ictus on the upper
    // note starts out above, but a Below hint set before a second call survives it.
    neume.positionPodatusEpisemata(bottom, top);
    EXPECT_EQ(low.positionHint, H::Below);
    EXPECT_EQ(high.positionHint, H::Above);
    EXPECT_EQ(top.marks().ictus->positionHint, H::Above);

    top.marks().ictus->positionHint = H::Below;
    neume.positionPodatusEpisemata(bottom, top);
    EXPECT_EQ(top.marks().ictus->positionHint, H::Below);
}

TEST_F(NeumeMarkingPlacementTest, PodatusMorae) {
    // Each row builds a podatus one step apart, with some morae on each note. With the bottom note
    // at 1, a single bottom mora goes Below; two bottom morae stay Default, and a pair on the top
    // puts its first mora Below. A single top mora stays Default. With the bottom at 0, every hint
    // stays Default. A lone bottom mora with no top mora gets ignoreBounds at either position.
    struct Case {
        int bottomPosition, bottomMorae, topMorae;
        std::vector<H> bottomHints, topHints;
        bool bottomIgnoresBounds;
    } cases[] = {
        {1, 1, 0, {H::Below}, {}, true},
        {1, 1, 1, {H::Below}, {H::Default}, false},
        {1, 0, 2, {}, {H::Below, H::Default}, false},
        {1, 2, 2, {H::Default, H::Default}, {H::Below, H::Default}, false},
        {1, 0, 1, {}, {H::Default}, false},
        {0, 1, 0, {H::Default}, {}, true},
        {0, 0, 2, {}, {H::Default, H::Default}, false},
    };
    for (const auto& c : cases) {
        TestNeume podatus;
        podatus.addNote(makeNote(c.bottomPosition));
        podatus.addNote(makeNote(c.bottomPosition + 1));
        Note& bottom = *podatus.notes[0];
        Note& top = *podatus.notes[1];
        for (int i = 0; i < c.bottomMorae; ++i)
            mora(bottom);
        for (int i = 0; i < c.topMorae; ++i)
            mora(top);
        podatus.positionPodatusMorae(bottom, top);
        std::vector<H> bottomHints, topHints;
        for (auto& m : bottom.marks().morae)
            bottomHints.push_back(m->positionHint);
        for (auto& m : top.marks().morae)
            topHints.push_back(m->positionHint);
        EXPECT_EQ(bottomHints, c.bottomHints) << c.bottomPosition << c.bottomMorae << c.topMorae;
        EXPECT_EQ(topHints, c.topHints) << c.bottomPosition << c.bottomMorae << c.topMorae;
        if (!bottom.marks().morae.empty()) {
            EXPECT_EQ(bottom.marks().morae[0]->ignoreBounds, c.bottomIgnoresBounds);
        }
    }
}

TEST_F(NeumeMarkingPlacementTest, InclinataMoraGoesBelowOnlyOnALineAStepDown) {
    // Only the second mora, the one with the preset hint, is checked against the rule; the first,
    // preset Above, must stay Above. Below is chosen only for a Default preset on a last note at 1
    // reached by a step down from 2, as in 4, 2, 1. A preset Above is kept, and a space, a leap, a
    // rise or a single note leave the hint Default.
    struct Case {
        std::vector<int> positions;
        H preset, expected;
    } cases[] = {
        {{4, 2, 1}, H::Default, H::Below}, {{2, 1}, H::Above, H::Above},
        {{3, 2}, H::Default, H::Default}, // in a space
        {{3, 1}, H::Default, H::Default}, // a leap
        {{0, 1}, H::Default, H::Default}, // rising
        {{1}, H::Default, H::Default},
    };
    for (const auto& c : cases) {
        TestNeume run;
        for (int p : c.positions)
            run.addNote(makeNote(p));
        Note& last = *run.notes.back();
        mora(last, H::Above);
        mora(last, c.preset);
        std::vector<Note*> notes;
        for (auto& n : run.notes)
            notes.push_back(n.get());
        run.positionInclinataMorae(notes);
        EXPECT_EQ(last.marks().morae[0]->positionHint, H::Above);
        EXPECT_EQ(last.marks().morae[1]->positionHint, c.expected) << c.positions.size();
    }
}

TEST_F(NeumeMarkingPlacementTest, ClivisMoraGoesBelowWhateverItsHint) {
    Note& first = note(2);
    Note& second = note(1);
    auto& upperDot = mora(first);
    auto& lowerDot = mora(second, H::Above);
    // The first note's mora keeps Default. The mora of the second note, at 1 in 2, 1, goes Below
    // over its Above hint.
    neume.positionClivisMorae(first, second);
    EXPECT_EQ(upperDot.positionHint, H::Default);
    EXPECT_EQ(lowerDot.positionHint, H::Below);

    // Second note in a space: left alone.
    Note& high = note(3);
    Note& low = note(2);
    auto& dot = mora(low, H::Above);
    neume.positionClivisMorae(high, low);
    EXPECT_EQ(dot.positionHint, H::Above);
}

TEST_F(NeumeMarkingPlacementTest, ClivisAndTorculusEpisemataFollowTheUpperNote) {
    // The middle episema always ends Above. The first and last follow it: Above when the middle
    // note has one, Below when it does not. positionTorculusMarkings returns true only in the row
    // where all three notes carry an episema.
    struct Case {
        bool first, second, third;
        H firstHint, thirdHint;
        bool torculusResult;
    } cases[] = {
        {true, true, true, H::Above, H::Above, true},
        {false, true, true, H::Default, H::Above, false},
        {true, false, true, H::Below, H::Below, false},
        {true, false, false, H::Below, H::Default, false},
    };
    for (const auto& c : cases) {
        TestNeume torculus;
        for (int p : {0, 2, 1})
            torculus.addNote(makeNote(p));
        Note &a = *torculus.notes[0], &b = *torculus.notes[1], &d = *torculus.notes[2];
        if (c.first) episema(a);
        if (c.second) episema(b);
        if (c.third) episema(d);
        EXPECT_EQ(torculus.positionTorculusMarkings(a, b, d), c.torculusResult);
        if (c.first) {
            EXPECT_EQ(a.marks().episemata[0]->positionHint, c.firstHint);
        }
        if (c.third) {
            EXPECT_EQ(d.marks().episemata[0]->positionHint, c.thirdHint);
        }
        if (c.second) {
            EXPECT_EQ(b.marks().episemata[0]->positionHint, H::Above);
        }
    }
}

TEST_F(NeumeMarkingPlacementTest, PorrectusFlexusSecondNoteFollowsTheOthers) {
    // The second note's episema goes Above when the first or the third note has one, and Below
    // when neither does.
    struct Case {
        bool first, third;
        H secondHint;
    } cases[] = {
        {true, false, H::Above},
        {false, true, H::Above},
        {false, false, H::Below},
    };
    for (const auto& c : cases) {
        TestNeume flexus;
        for (int p : {3, 1, 3, 2})
            flexus.addNote(makeNote(p));
        auto& n = flexus.notes;
        if (c.first) episema(*n[0]);
        if (c.third) episema(*n[2]);
        auto& second = episema(*n[1]);
        flexus.positionPorrectusFlexusMarkings(*n[0], *n[1], *n[2], *n[3]);
        EXPECT_EQ(second.positionHint, c.secondHint);
    }
}

TEST_F(NeumeMarkingPlacementTest, PorrectusPutsItsEndNoteLikeAClivisAndAPodatus) {
    Note& first = note(3);
    Note& second = note(1);
    Note& third = note(2);
    auto& e1 = episema(first);
    auto& e2 = episema(second);
    auto& e3 = episema(third);
    // With 3, 1, 2 every episema ends Above. Because the clivis rule on the first two notes comes
    // before the podatus rule on the last two, the middle note keeps the clivis's Above.
    neume.positionPorrectusMarkings(first, second, third);
    EXPECT_EQ(e1.positionHint, H::Above);
    EXPECT_EQ(e2.positionHint, H::Above); // clivis rule comes first
    EXPECT_EQ(e3.positionHint, H::Above);
}

// The kinds call the operations from their layout.
TEST_F(NeumeMarkingPlacementTest, KindsPlaceTheirMarkingsWhenLaidOut) {
    {
        // On its own, the first episema of a torculus resupinus goes Below. Once the second note
        // also has one, it follows it Above, as in the torculus rule.
        auto resupinus = makeNeume<TorculusResupinus>({0, 2, 1, 2});
        auto& first = episema(*resupinus->notes[0]);
        resupinus->performLayout(*ctxt);
        EXPECT_EQ(first.positionHint, H::Below);
    }
    {
        auto resupinus = makeNeume<TorculusResupinus>({0, 2, 1, 2});
        auto& first = episema(*resupinus->notes[0]);
        episema(*resupinus->notes[1]);
        resupinus->performLayout(*ctxt);
        EXPECT_EQ(first.positionHint, H::Above);
    }
    {
        // The scandicus puts the bottom note's episema below and the top note's above, as a
        // podatus does.
        auto scandicus = makeNeume<Scandicus>({0, 1, 2});
        auto& first = episema(*scandicus->notes[0]);
        auto& last = episema(*scandicus->notes[2]);
        scandicus->performLayout(*ctxt);
        EXPECT_EQ(first.positionHint, H::Below);
        EXPECT_EQ(last.positionHint, H::Above);
    }
    {
        // The lower note's episema goes Below and the first diamond's goes Above. The mora on the
        // last diamond, at 1 a step under 2, goes Below as in the inclinata rule.
        auto pes = makeNeume<PesSubpunctis>({2, 3, 2, 1});
        auto& lower = episema(*pes->notes[0]);
        auto& diamond = episema(*pes->notes[2]);
        auto& dot = mora(*pes->notes[3]);
        pes->performLayout(*ctxt);
        EXPECT_EQ(lower.positionHint, H::Below);
        EXPECT_EQ(diamond.positionHint, H::Above);
        EXPECT_EQ(dot.positionHint, H::Below);
    }
}

TEST_F(NeumeMarkingPlacementTest, ApostrophaEpisemataAlternate) {
    // Written hints are kept. Each Default episema takes the side opposite the one before it, and
    // a first Default takes Above. For example, Default, Above, Default becomes Above, Above,
    // Below.
    struct Case {
        std::vector<H> written, placed;
    } cases[] = {
        {{H::Default, H::Default, H::Default}, {H::Above, H::Below, H::Above}},
        {{H::Below, H::Default}, {H::Below, H::Above}},
        {{H::Default, H::Above, H::Default}, {H::Above, H::Above, H::Below}},
    };
    for (const auto& c : cases) {
        auto apostropha = makeNeume<Apostropha>({0});
        for (H hint : c.written)
            episema(*apostropha->notes[0], hint);
        apostropha->performLayout(*ctxt);
        std::vector<H> placed;
        for (auto& e : apostropha->notes[0]->marks().episemata)
            placed.push_back(e->positionHint);
        EXPECT_EQ(placed, c.placed);
    }
}

} // namespace
