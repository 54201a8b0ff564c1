/*
 * Checks how a horizontal episema lays itself out on one note: where its bar sits against staff
 * and ledger lines, how wide it is for each glyph and alignment, where it ends on a porrectus
 * swash, and the SVG rect it writes. Each case builds a Punctum, places a note with addPlacedNote,
 * attaches the episema through addEpisema and calls performLayout before reading bounds. The last
 * test checks that a note's marks start empty and that each marking points back to the note that
 * owns it.
 */
#include "NeumeTestSupport.h"
#include "PreviewContext.h"
#include "model/Markings.h"
#include "model/Note.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace neumora;
using neumora::testing::addPlacedNote;

namespace {

// Appends an episema owned by the note, sets its hint and alignment, and returns it. The reference
// stays valid when more episemata are added, because a growing vector moves only the owning
// pointers, not the episema itself.
HorizontalEpisema&
addEpisema(Note& note, MarkingPositionHint hint,
           HorizontalEpisemaAlignment alignment = HorizontalEpisemaAlignment::Default) {
    // editMarks, not marks, makes the first write, because the note creates its marking storage
    // with its first marking. The episema gets the note as its back pointer.
    note.editMarks().episemata.push_back(std::make_unique<HorizontalEpisema>(&note));
    note.marks().episemata.back()->positionHint = hint;
    note.marks().episemata.back()->alignment = alignment;
    return *note.marks().episemata.back();
}

// The bar's centre as a staff position.
double centrePosition(const HorizontalEpisema& episema, const ChantContext& ctxt) {
    // Drawing y grows downwards, so the staff position is the negated centre divided by the
    // interval. For example, a bar with y = 5/3·7 − 0.5 and height 1 has its centre at 5/3·7 and
    // gives −5/3, as for a note at 0 with the bar below.
    return -(episema.bounds.y + episema.bounds.height / 2) / ctxt.staffInterval;
}

} // namespace

// Each expected value is the staff position of the bar's centre. Beside a note at 0 or 2 the bar
// stays five-thirds of an interval off on either side, and at 0 the Default hint lands where Above
// does.
TEST(HorizontalEpisema, BarHeightsKeepClearOfStaffAndLedgerLines) {
    auto ctxt = neumora::testing::makePreviewContext();
    const auto above = MarkingPositionHint::Above, below = MarkingPositionHint::Below;
    struct Case {
        GlyphCode glyph;
        int position;
        MarkingPositionHint hint;
        std::optional<int> ledgerLine;
        double expected;
    };
    const Case cases[] = {
        {GlyphCode::PunctumQuadratum, 3, above, {}, 4.179530},
        {GlyphCode::PunctumQuadratum, 2, above, {}, 11.0 / 3},
        {GlyphCode::PunctumQuadratum, 0, above, {}, 5.0 / 3},
        {GlyphCode::PunctumQuadratum, 0, MarkingPositionHint::Default, {}, 5.0 / 3},
        {GlyphCode::PunctumQuadratum, 2, below, {}, 1.0 / 3},
        {GlyphCode::PunctumQuadratum, 0, below, {}, -5.0 / 3},
        {GlyphCode::PunctumQuadratum, -3, below, {}, -4.187660},
        // Over a ledger line the bar keeps further off it.
        {GlyphCode::PunctumQuadratum, 4, above, {}, 16.0 / 3},
        {GlyphCode::PunctumQuadratum, 4, above, 5, 17.0 / 3},
        {GlyphCode::PunctumQuadratum, -4, below, {}, -16.0 / 3},
        {GlyphCode::PunctumQuadratum, -4, below, -5, -17.0 / 3},
        // The end note of a swash has no height; below, the bar also clears the swash.
        {GlyphCode::None, 0, above, {}, 1.0 / 3},
        {GlyphCode::None, 0, below, {}, -5.0 / 3},
    };
    for (const auto& c : cases) {
        Punctum neume;
        Note& note = addPlacedNote(neume, *ctxt, c.position, 0, c.glyph);
        // Adds a ledger line that runs from the note to itself at the given position. With it, the
        // bar over position 4 rises from 16/3 to 17/3.
        if (c.ledgerLine) neume.ledgerLines.push_back({&note, &note, *c.ledgerLine});
        auto& episema = addEpisema(note, c.hint);
        episema.performLayout(*ctxt);
        EXPECT_NEAR(centrePosition(episema, *ctxt), c.expected, 1e-6)
            << "position " << c.position << " hint " << int(c.hint) << " ledger "
            << c.ledgerLine.value_or(0);
        // In every case the bar is as thick as the context's episema line weight, so its centre
        // lies half that weight below its top.
        EXPECT_DOUBLE_EQ(episema.bounds.height, ctxt->episemaLineWeight);
    }
}

// Each marked note's left edge is at 10 and a punctum is 7 wide. Left, Center and Right bars take
// four-fifths of the width, shifted by 0, a tenth and a fifth of it. A diamond after a diamond one
// step higher gets a bar two-thirds as wide that still ends at the note's right edge: 10 + 7/3 +
// 14/3 = 17, and right aligned 10 + 7/3 + 0.2·14/3 + 0.8·14/3 = 17 as well.
TEST(HorizontalEpisema, HorizontalExtentFollowsGlyphAndAlignment) {
    auto ctxt = neumora::testing::makePreviewContext();
    using A = HorizontalEpisemaAlignment;
    struct Case {
        const char* name;
        GlyphCode glyph;
        std::optional<GlyphCode> previousGlyph; // a note one position higher before it
        int previousRise;
        A alignment;
        double x, width; // relative to a note whose left edge is at 10
    };
    const double w = 7, shortW = 7.0 * 2 / 3;
    const Case cases[] = {
        {"punctum", GlyphCode::PunctumQuadratum, {}, 0, A::Default, 10, w},
        {"left", GlyphCode::PunctumQuadratum, {}, 0, A::Left, 10, 0.8 * w},
        {"center", GlyphCode::PunctumQuadratum, {}, 0, A::Center, 10 + 0.1 * w, 0.8 * w},
        {"right: flush with the note's right edge",
         GlyphCode::PunctumQuadratum,
         {},
         0,
         A::Right,
         10 + 0.2 * w,
         0.8 * w},
        {"swash start", GlyphCode::Porrectus2, {}, 0, A::Default, 10, 7},
        {"diamond after a diamond a step higher", GlyphCode::PunctumInclinatum,
         GlyphCode::PunctumInclinatum, 1, A::Default, 10 + shortW / 2, shortW},
        {"shortened diamond, right aligned", GlyphCode::PunctumInclinatum,
         GlyphCode::PunctumInclinatum, 1, A::Right, 10 + shortW / 2 + 0.2 * shortW, 0.8 * shortW},
        {"diamond after a diamond a third higher", GlyphCode::PunctumInclinatum,
         GlyphCode::PunctumInclinatum, 2, A::Default, 10, w},
        {"diamond after a square", GlyphCode::PunctumInclinatum, GlyphCode::PunctumQuadratum, 1,
         A::Default, 10, w},
        {"small diamond",
         GlyphCode::PunctumInclinatumLiquescent,
         {},
         0,
         A::Default,
         10 + shortW / 4,
         shortW},
    };
    for (const auto& c : cases) {
        Punctum neume;
        // The earlier note is added first, so it comes before the marked note in the neume. It
        // sits at x 0, previousRise positions above the marked note.
        if (c.previousGlyph) addPlacedNote(neume, *ctxt, c.previousRise, 0, *c.previousGlyph);
        Note& note = addPlacedNote(neume, *ctxt, 0, 10, c.glyph);
        auto& episema = addEpisema(note, MarkingPositionHint::Above, c.alignment);
        episema.performLayout(*ctxt);
        EXPECT_NEAR(episema.bounds.x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(episema.bounds.width, c.width, 1e-9) << c.name;
    }
}

TEST(HorizontalEpisema, OnPorrectusEndNoteEndsWhereTheSwashEnds) {
    auto ctxt = neumora::testing::makePreviewContext();
    Punctum neume;
    Note& start = addPlacedNote(neume, *ctxt, 2, 0, GlyphCode::Porrectus2);
    Note& end = addPlacedNote(neume, *ctxt, 0, 0, GlyphCode::None);
    // Moves the end note so that its right edge meets the swash's right edge, as a porrectus lays
    // them out. The bar is then expected to be one staff interval wide and to end there.
    end.bounds.x = start.bounds.right() - end.bounds.width;
    auto& episema = addEpisema(end, MarkingPositionHint::Above);
    episema.performLayout(*ctxt);
    EXPECT_DOUBLE_EQ(episema.bounds.width, ctxt->staffInterval);
    EXPECT_DOUBLE_EQ(episema.bounds.right(), start.bounds.right());
}

// The rect's numbers follow from the preview context. A note at position 0 and x 4 with the bar
// below gives x 4, width 7 and height 1, and y = 5/3·7 − 0.5, which is the centre five-thirds of
// an interval down less half the height. The fill comes from neumeLineColor.
TEST(HorizontalEpisema, WritesAFilledRect) {
    auto ctxt = neumora::testing::makePreviewContext();
    ctxt->neumeLineColor = "#123";
    Punctum neume;
    Note& note = addPlacedNote(neume, *ctxt, 0, 4);
    auto& episema = addEpisema(note, MarkingPositionHint::Below);
    episema.performLayout(*ctxt);
    auto node = episema.createSvgNode(*ctxt);
    EXPECT_EQ(node->name, "rect");
    const std::pair<const char*, double> numbers[] = {
        {"x", 4}, {"y", 5.0 / 3 * 7 - 0.5}, {"width", 7}, {"height", 1}};
    for (const auto& [name, value] : numbers) {
        // ASSERT stops the case before stod would dereference a missing attribute.
        ASSERT_NE(node->getAttribute(name), nullptr) << name;
        EXPECT_NEAR(std::stod(*node->getAttribute(name)), value, 1e-9) << name;
    }
    EXPECT_EQ(*node->getAttribute("fill"), "#123");
    EXPECT_EQ(*node->getAttribute("class"), "horizontalEpisema");
}

// A note keeps its markings apart and makes them with the first one: a note
// without any reads as unmarked, and marking one note never shows on another.
TEST(NoteMarks, MadeWithTheFirstMarkingAndOwnedByTheirNote) {
    // These notes are made directly, outside any neume. Calling marks() on a note that was never
    // given a marking reads as no episemata and no ictus.
    Note plain, marked;
    EXPECT_TRUE(plain.marks().episemata.empty());
    EXPECT_EQ(plain.marks().ictus, nullptr);
    addEpisema(marked, MarkingPositionHint::Below);
    EXPECT_EQ(marked.marks().episemata.size(), 1u);
    EXPECT_EQ(marked.marks().episemata.front()->note, &marked);
    // Marking one note leaves the other note's list empty, so the two notes share no marking
    // storage.
    EXPECT_TRUE(plain.marks().episemata.empty());
    // Moving the note (as a neume takes it) moves its markings with it.
    auto owned = std::make_unique<Note>();
    addEpisema(*owned, MarkingPositionHint::Above);
    std::vector<std::unique_ptr<Note>> notes;
    // Only the unique_ptr moves. The Note keeps its address, so the episema's back pointer still
    // equals notes.front().get().
    notes.push_back(std::move(owned));
    ASSERT_EQ(notes.front()->marks().episemata.size(), 1u);
    EXPECT_EQ(notes.front()->marks().episemata.front()->note, notes.front().get());
}
