/*
 * Checks where Mora::performLayout puts a dot beside its note and how it changes the neume's
 * trailing space. lift reads heights in staff intervals from the note's centre, and x positions
 * are compared with the note's right edge plus gap(). Some cases add a next note, in the same
 * neume or as the first note of the following neume in a NotationSequence. A dot in a space rises
 * when that next note is one lower, and a clivis puts both its dots after its second note.
 */
#include "NeumeTestSupport.h"
#include "PreviewContext.h"
#include "model/Markings.h"
#include "model/NotationSequence.h"
#include "model/Note.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace neumora;
using neumora::testing::addPlacedNote;

namespace {

// Appends a dot owned by the note with the given hint and returns it. editMarks makes sure the
// note's marking storage exists before the push.
Mora& addMora(Note& note, ChantContext& ctxt,
              MarkingPositionHint hint = MarkingPositionHint::Default) {
    note.editMarks().morae.push_back(std::make_unique<Mora>(ctxt, &note));
    note.marks().morae.back()->positionHint = hint;
    return *note.marks().morae.back();
}

// The dot's height relative to its note's centre, in staff intervals (up is negative).
double lift(const Mora& mora, const Note& note, const ChantContext& ctxt) {
    // A note at position p has its centre at y = −p·interval, and adding p cancels that. For
    // example, a dot at y = −3.75·7 beside a note at 3 gives −0.75.
    return (mora.bounds.y + mora.origin.y) / ctxt.staffInterval + note.staffPosition;
}

struct MoraTest : ::testing::Test {
    std::unique_ptr<ChantContext> ctxt = neumora::testing::makePreviewContext();
    // Half an interval past the note, less the dot's own origin.
    double gap() const {
        return ctxt->staffInterval / 2 + Glyphs::get(GlyphCode::Mora).originX * ctxt->glyphScaling;
    }
};

} // namespace

TEST_F(MoraTest, HeightOnLinesAndInSpaces) {
    const auto deflt = MarkingPositionHint::Default, above = MarkingPositionHint::Above,
               below = MarkingPositionHint::Below;
    struct Case {
        int position;
        MarkingPositionHint hint;
        double lift;
    };
    // Odd positions are lines and even ones are spaces. By default a dot beside a note on a line
    // rises 0.75 of an interval, and one beside a note in a space stays level. With Above or
    // Below, a line note's dot sits 0.75 off to that side and a space note's sits 1.75 off.
    const Case cases[] = {
        {1, deflt, -0.75}, {-3, deflt, -0.75}, {0, deflt, 0},    {-2, deflt, 0},
        {0, above, -1.75}, {1, above, -0.75},  {0, below, 1.75}, {-1, below, 0.75},
    };
    for (const auto& c : cases) {
        Punctum neume;
        Note& note = addPlacedNote(neume, *ctxt, c.position, 10);
        Mora& mora = addMora(note, *ctxt, c.hint);
        mora.performLayout(*ctxt);
        EXPECT_NEAR(lift(mora, note, *ctxt), c.lift, 1e-9) << c.position << " hint " << int(c.hint);
        // The note spans 10 to 17, so every dot here starts gap() past 17, whatever its height.
        EXPECT_NEAR(mora.bounds.x, 17 + gap(), 1e-9);
    }
}

TEST_F(MoraTest, InASpaceRisesWhenTheNextNoteIsOneLower) {
    Punctum neume;
    Note& first = addPlacedNote(neume, *ctxt, 2, 0);
    addPlacedNote(neume, *ctxt, 1, 10);
    Mora& mora = addMora(first, *ctxt);
    mora.performLayout(*ctxt);
    // The first note is in the space at 2 and the next note is at 1, one lower, so the dot rises a
    // quarter of an interval instead of staying level.
    EXPECT_NEAR(lift(mora, first, *ctxt), -0.25, 1e-9);
    // The dot is centred in the room before the next note.
    EXPECT_NEAR(mora.bounds.x, 7 + (17 - 7 - mora.bounds.width) / 2, 1e-9);
}

TEST_F(MoraTest, ANextNoteThatIsNotFurtherRightIsIgnored) {
    Punctum neume;
    Note& first = addPlacedNote(neume, *ctxt, 2, 0);
    // This next note has the same x as the first, so it is not counted: the dot stays level and
    // takes the usual gap after the first note's right edge at 7.
    addPlacedNote(neume, *ctxt, 1, 0);
    Mora& mora = addMora(first, *ctxt);
    mora.performLayout(*ctxt);
    EXPECT_NEAR(lift(mora, first, *ctxt), 0, 1e-9);
    EXPECT_NEAR(mora.bounds.x, 7 + gap(), 1e-9);
}

TEST_F(MoraTest, BothNotesOfAClivisPutTheirDotsAfterTheSecond) {
    Punctum neume;
    Note& upper = addPlacedNote(neume, *ctxt, 3, 0);
    Note& lower = addPlacedNote(neume, *ctxt, 2, 8);
    Mora& first = addMora(upper, *ctxt);
    Mora& second = addMora(lower, *ctxt);
    first.performLayout(*ctxt);
    second.performLayout(*ctxt);
    // Both dots start at the lower note's right edge, 15, plus gap(). Their heights still follow
    // each note's own line or space: position 3 is a line, giving −3.75, and position 2 is a
    // space, giving −2.
    EXPECT_NEAR(first.bounds.x, lower.bounds.right() + gap(), 1e-9);
    EXPECT_NEAR(second.bounds.x, first.bounds.x, 1e-9);
    EXPECT_NEAR(first.bounds.y + first.origin.y, -3.75 * ctxt->staffInterval, 1e-9);
    EXPECT_NEAR(second.bounds.y + second.origin.y, -2 * ctxt->staffInterval, 1e-9);
}

TEST_F(MoraTest, OnTheLastNoteItWidensTheTrailingSpaceByTheDotsOrigin) {
    Punctum neume;
    Note& note = addPlacedNote(neume, *ctxt, 0, 0);
    Mora& mora = addMora(note, *ctxt);
    neume.calculatedTrailingSpace = 20;
    mora.performLayout(*ctxt);
    // Layout reads calculatedTrailingSpace as it was set beforehand and widens it, because this
    // note is the neume's last.
    EXPECT_DOUBLE_EQ(neume.calculatedTrailingSpace, 20 - mora.origin.x);
    // The dot's reference point lies left of its box, so the origin is negative.
    EXPECT_NEAR(neume.calculatedTrailingSpace, 21.68, 1e-9);
}

TEST_F(MoraTest, OnALastDiamondTheTrailingSpaceStays) {
    Punctum neume;
    Note& note = addPlacedNote(neume, *ctxt, 0, 0, GlyphCode::PunctumInclinatum);
    // The note is marked Inclinatum as well as drawn with the diamond glyph, and with it the
    // trailing space of 20 is left as it was.
    note.shape = NoteShape::Inclinatum;
    Mora& mora = addMora(note, *ctxt);
    neume.calculatedTrailingSpace = 20;
    mora.performLayout(*ctxt);
    EXPECT_DOUBLE_EQ(neume.calculatedTrailingSpace, 20);
}

TEST_F(MoraTest, AJoinedNeumeLooksAtTheNextNeumesFirstNote) {
    struct Case {
        int nextPosition;
        double lift;
    };
    for (const Case c : {Case{-1, -0.25}, Case{0, 0}, Case{-2, 0}}) {
        Punctum neume, following;
        // A fixed trailing space of 0 joins this neume to the next, and indexNotations links the
        // two so the dot can see the following neume's first note. Only a next note one lower (−1)
        // lifts the dot, and the joined neume's trailing space is not widened.
        neume.trailingSpace = TrailingSpace::fixed(0);
        Note& note = addPlacedNote(neume, *ctxt, 0, 0);
        addPlacedNote(following, *ctxt, c.nextPosition, 0);
        NotationSequence sequence;
        sequence.notations = {&neume, &following};
        sequence.indexNotations();
        Mora& mora = addMora(note, *ctxt);
        neume.calculatedTrailingSpace = 0;
        mora.performLayout(*ctxt);
        EXPECT_NEAR(lift(mora, note, *ctxt), c.lift, 1e-9) << c.nextPosition;
        EXPECT_DOUBLE_EQ(neume.calculatedTrailingSpace, 0);
    }
}
