// The stages that finish a filled line: justification, bar centring, ledger
// lines, episema runs, braces, the vertical layout and the line's drawing.
// Lines are set up by hand here, so each stage is seen on its own.
#include "PreviewContext.h"
#include "TestFiles.h"
#include "core/NumberFormat.h"
#include "core/Utf.h"
#include "drawing/BraceVisualizer.h"
#include "drawing/SvgWriter.h"
#include "gabc/Gabc.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/DropCap.h"
#include "model/Lyric.h"
#include "model/Markings.h"
#include "model/Neume.h"
#include "model/Note.h"
#include "model/TranslationText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace neumora;

namespace {

// A score read and laid out, and one line holding its notations from
// `first` on, placed by hand at the given x values.
struct HandLine {
    // Declared before `score` and `line`, so it is built first and destroyed last: both
    // constructors read `ctxt.get()`, and the line and score are freed while the context still
    // exists.
    std::unique_ptr<ChantContext> ctxt = neumora::testing::makePreviewContext();
    std::unique_ptr<ChantScore> score;
    std::unique_ptr<ChantLine> line;

    // The body is prefixed with `%%` and a newline, an empty gabc header, so callers pass only the
    // notes. The score is fully laid out before the line is made, so each notation already has its
    // width and trailing space. The tests then overwrite only the x values they care about.
    explicit HandLine(const std::u16string& body, double staffRight = 400, bool dropCap = false) {
        score = std::make_unique<ChantScore>(
            ctxt.get(), Gabc::createMappingsFromSource(*ctxt, u"%%\n" + body), dropCap);
        score->performLayout(*ctxt);
        // The default line covers every notation of the score, from index 0 to `notations.size()`.
        line = makeLine(0, static_cast<int>(score->notations.size()), staffRight);
    }

    // Makes a line over `count` notations from index `first`. It does not add the line to
    // `score->lines`; tests that need an earlier line to exist push it there themselves. The score
    // must have a starting clef, because it is dereferenced here.
    std::unique_ptr<ChantLine> makeLine(int first, int count, double staffRight) {
        auto made = std::make_unique<ChantLine>(score.get());
        made->notationsStartIndex = first;
        made->numNotationsOnLine = count;
        made->staffRight = staffRight;
        // Each line gets its own laid-out clone of the clef, so a test can move one line's clef,
        // as the brace test does with `bounds.x = 0`, without moving the score's clef or another
        // line's.
        made->startingClef = score->startingClef->clone();
        made->startingClef->performLayout(*ctxt);
        return made;
    }

    // `at` throws `std::out_of_range` for a bad index instead of reading past the vector. Index 0
    // is the first notation after the clef, as `placeAt({0, 20})` on "A(g) B(g)" shows.
    ChantNotationElement& at(size_t i) { return *score->notations.at(i); }
    // The cast is unchecked: callers must know that notation `i` is a neume.
    Neume& neume(size_t i) { return static_cast<Neume&>(at(i)); }

    // Only the first `xs.size()` notations move. The rest keep the x given by the score's layout,
    // and widths and y values are never touched.
    void placeAt(const std::vector<double>& xs) {
        for (size_t i = 0; i < xs.size(); ++i)
            at(i).bounds.x = xs[i];
    }

    // An automatic custos at the end of the line, as the filling makes it.
    std::unique_ptr<Custos> custosAt(ChantLine& target, double x, int staffPosition = 0) {
        // The line keeps only a raw pointer to the custos, while the returned `unique_ptr` owns
        // it. The caller must hold the result for as long as the line is used, or `target.custos`
        // dangles.
        auto made = std::make_unique<Custos>();
        made->staffPosition = staffPosition;
        made->performLayout(*ctxt);
        made->bounds.x = x;
        target.custos = made.get();
        return made;
    }
};

// A missing attribute gives -1e9, so a comparison with a real coordinate fails instead of
// dereferencing null. `std::stod` throws on a value that is not a number.
double attributeNumber(const SvgNode& node, const char* name) {
    const std::string* value = node.getAttribute(name);
    return value ? std::stod(*value) : -1e9;
}

// Names come back in the order the node stores them, so tests comparing whole vectors also check
// the order in which attributes are written.
std::vector<std::string> attributeNames(const SvgNode& node) {
    std::vector<std::string> names;
    for (const auto& attribute : node.attributes)
        names.emplace_back(attribute.first);
    return names;
}

} // namespace

// ---- justification

TEST(ChantLineJustifying, SpreadsTheFreeSpaceOverThePlacesAndKeepsNoWidthGroupsTogether) {
    // `places` are indices pushed into `toJustify`, and `moves` is the expected shift of each of
    // the five notations from its hand-set x.
    struct Case {
        const char* name;
        std::vector<int> places;
        int noWidth; // index of a notation marked as taking no width, or -1
        std::vector<double> moves;
    };
    // 12 free units over three places is 4 each, and shifts add up along the line: notation 1
    // moves 4, 2 rides along at 4, 3 moves 8 and 4 moves 12. With notation 2 taking no width, the
    // share at 3 is held back, so 3 moves only 4 and 4 receives the rest, 12.
    const Case cases[] = {
        {"three places share 12 units", {1, 3, 4}, -1, {0, 4, 4, 8, 12}},
        {"a place after a no-width notation waits for the group's end",
         {1, 3, 4},
         2,
         {0, 4, 4, 4, 12}},
    };
    // Each case builds a fresh line, because justification moves the notations' x values in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandLine h(u"(c4) A(g) B(g) C(g) D(g) E(g)");
        const std::vector<double> xs = {0, 20, 40, 60, 80};
        h.placeAt(xs);
        if (c.noWidth >= 0) h.at(c.noWidth).hasNoWidth = true;
        ChantNotationElement& last = h.at(4);
        // This sets the free space to exactly 12: the staff ends 12 units past the last notation's
        // right edge plus its trailing space.
        h.line->staffRight = last.bounds.right() + last.calculatedTrailingSpace + 12;
        for (int place : c.places)
            h.line->toJustify.push_back(&h.at(place));

        // The line's own condensable spaces are passed, and this test leaves them empty, so only
        // spreading can happen.
        h.line->justifyElements(*h.ctxt, true, h.line->condensableSpaces);
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_DOUBLE_EQ(h.at(i).bounds.x, xs[i] + c.moves[i]) << "notation " << i;
    }
}

TEST(ChantLineJustifying, LeavesALineAloneWhenItNeedsNoSpreading) {
    struct Case {
        const char* name;
        bool justify;
        double freeSpace;
        bool withPlaces;
    };
    // Three ways a line is left alone: justification off, an empty `toJustify`, or free space of
    // 0.4, under half a unit. In each case notations 1 and 2 must stay at 20 and 40.
    const Case cases[] = {
        {"not justified", false, 12, true},
        {"nothing to justify", true, 12, false},
        {"less than half a unit free", true, 0.4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandLine h(u"(c4) A(g) B(g) C(g)");
        h.placeAt({0, 20, 40});
        h.line->staffRight = h.at(2).bounds.right() + h.at(2).calculatedTrailingSpace + c.freeSpace;
        if (c.withPlaces) h.line->toJustify = {&h.at(1), &h.at(2)};
        h.line->justifyElements(*h.ctxt, c.justify, h.line->condensableSpaces);
        EXPECT_DOUBLE_EQ(h.at(1).bounds.x, 20);
        EXPECT_DOUBLE_EQ(h.at(2).bounds.x, 40);
    }
}

// The third field of each pushed entry is the space that may be taken away before that notation:
// 4, 0 and 8, 12 in all.
TEST(ChantLineJustifying, CondensesAnOverflowingLineInProportionToItsCondensableSpaces) {
    struct Case {
        const char* name;
        double overflow;
        std::vector<double> moves;
    };
    // Condensable spaces: 4 before the second notation, 8 before the fourth.
    const Case cases[] = {
        {"overflow of half the condensable space", 6, {0, -2, -2, -6, -6}},
        {"overflow beyond what may be condensed takes all of it and no more",
         30,
         {0, -4, -4, -12, -12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandLine h(u"(c4) A(g) B(g) C(g) D(g) E(g)");
        const std::vector<double> xs = {0, 20, 40, 60, 80};
        h.placeAt(xs);
        ChantNotationElement& last = h.at(4);
        // Justified or not, an overflowing line is condensed.
        h.line->justify = false;
        // A negative free space: the staff ends `overflow` units before the last notation's
        // trailing space does.
        h.line->staffRight = last.bounds.right() + last.calculatedTrailingSpace - c.overflow;
        CondensableSpaces spaces;
        spaces.push({&h.at(1), 12, 4});
        // Notation 2 has no condensable space, so it only follows the shift of notation 1.
        spaces.push({&h.at(2), 12, 0});
        spaces.push({&h.at(3), 12, 8});
        h.line->justifyElements(*h.ctxt, false, spaces);
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_DOUBLE_EQ(h.at(i).bounds.x, xs[i] + c.moves[i]) << "notation " << i;
    }
}

// `lyricX` is written straight into the syllable's x after layout, putting the syllable's right
// edge either past the custos's right edge or well short of it.
TEST(ChantLineJustifying, ACustosOfTheSourceWithASyllableEndsTheStaff) {
    struct Case {
        const char* name;
        double lyricX;      // the syllable's x relative to the custos
        bool flushSyllable; // else the custos itself is flush right
    };
    const Case cases[] = {
        {"its syllable ends where the staff does", -12.75, true},
        {"but the custos never passes the end", -40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In gabc `(g+)` is a custos, so this notation with its syllable comes from the source
        // rather than being added by the line filling.
        HandLine h(u"(c4) A(g) B(g) ij.(g+)");
        h.placeAt({0, 20, 60});
        auto* custos = dynamic_cast<Custos*>(&h.at(2));
        ASSERT_NE(custos, nullptr);
        ASSERT_EQ(custos->lyrics.size(), 1u);
        custos->lyrics[0]->bounds.x = c.lyricX;
        h.line->staffRight = custos->bounds.right() + 12;
        // Two places share the 12 free units, 6 each, so B lands at 26 in both cases. The custos
        // then goes so that whichever ends later, its syllable or itself, meets `staffRight`.
        h.line->toJustify = {&h.at(1), custos};

        h.line->justifyElements(*h.ctxt, true, h.line->condensableSpaces);
        EXPECT_DOUBLE_EQ(h.at(1).bounds.x, 26);
        if (c.flushSyllable)
            EXPECT_DOUBLE_EQ(custos->lyrics[0]->getRight(), h.line->staffRight);
        else
            EXPECT_DOUBLE_EQ(custos->bounds.right(), h.line->staffRight);
    }
}

TEST(ChantLineJustifying, PullsTheCustosInAfterANotationThatWantedToStayWithTheNext) {
    // A lone flat `(ix)` marks its notation as keep-with-next. Cutting the line to two notations
    // leaves the flat last, as a break before B would.
    HandLine h(u"(c4) A(g) (ix) B(g)");
    // The line ends with the flat: the note it governs went to the next line.
    h.line->numNotationsOnLine = 2;
    h.placeAt({0, 30});
    ChantNotationElement& flat = h.at(1);
    ASSERT_TRUE(flat.keepWithNext);
    // The custos starts at 100 and `staffRight` is set to its right edge, so there is no free
    // space to spread. Any movement comes from pulling the custos in.
    auto custos = h.custosAt(*h.line, 100);
    h.line->staffRight = custos->bounds.right();

    h.line->justifyElements(*h.ctxt, false, h.line->condensableSpaces);
    // The custos must now sit directly after the flat's right edge and trailing space, not at the
    // far end of the staff.
    EXPECT_DOUBLE_EQ(custos->bounds.x, flat.bounds.right() + flat.calculatedTrailingSpace);
}

// ---- bar centring

TEST(ChantLineJustifying, CentresABarBetweenItsNeighboursAndKeepsItsSyllableInPlace) {
    // In gabc `(:)` is a bar, here carrying the syllable `*`. After `placeAt` the gaps to A at 0
    // and B at 60 are unequal.
    HandLine h(u"(c4) A(g) *(:) B(h)");
    h.placeAt({0, 30, 60});
    ChantNotationElement& bar = h.at(1);
    ASSERT_TRUE(bar.isDivider());
    ASSERT_FALSE(bar.lyrics.empty());
    // The syllable's left edge is captured before centring, to show the bar moves under a syllable
    // that stays put.
    const double lyricLeft = bar.lyrics[0]->getLeft();

    h.line->centerDividers();
    const double gapLeft = bar.bounds.x - h.at(0).bounds.right();
    const double gapRight = h.at(2).bounds.x - bar.bounds.right();
    EXPECT_DOUBLE_EQ(gapLeft, gapRight);
    EXPECT_DOUBLE_EQ(bar.lyrics[0]->getLeft(), lyricLeft);
    // Moving the bar means its syllable's position relative to it has changed, so the syllable is
    // flagged for layout again.
    EXPECT_TRUE(bar.lyrics[0]->needsLayout);
}

TEST(ChantLineJustifying, PutsAFinalBarFlushRightOnlyOnAJustifiedLine) {
    for (bool justify : {true, false}) {
        SCOPED_TRACE(justify ? "justified" : "not justified");
        // `(::)` is the final double bar. With `staffRight` at 300, a justified line puts its
        // right edge at 300 and an unjustified line leaves it at its hand-set x, 30.
        HandLine h(u"(c4) A(g) (::)", 300);
        h.placeAt({0, 30});
        h.line->justify = justify;
        h.line->centerDividers();
        const ChantNotationElement& bar = h.at(1);
        EXPECT_DOUBLE_EQ(bar.bounds.x, justify ? 300 - bar.bounds.width : 30);
    }
}

TEST(ChantLineJustifying, CentresABarBeforeTheCustosOfTheLine) {
    HandLine h(u"(c4) A(g) (;) B(h)");
    // Only A and the bar are on the line; B is left for the next line. The bar therefore has the
    // custos at 80, not B, as its right neighbour.
    h.line->numNotationsOnLine = 2;
    h.placeAt({0, 30});
    auto custos = h.custosAt(*h.line, 80);
    h.line->centerDividers();
    const ChantNotationElement& bar = h.at(1);
    EXPECT_DOUBLE_EQ(bar.bounds.x - h.at(0).bounds.right(), custos->bounds.x - bar.bounds.right());
}

// ---- ledger lines

TEST(ChantLineFinishing, LedgerLinesOfNeighboursMeetHalfWayWhenTheyNearlyTouch) {
    struct Case {
        const char* name;
        double secondX;
        double staffRight;
        // Each span is x1, x2 and the staff position of the ledger line.
        std::vector<LedgerLineSpan> expected;
    };
    // Punctum 7 wide; each line overhangs its notes by intraNeumeSpacing (8).
    const Case cases[] = {
        {"overlapping lines meet in the middle", 20, 400, {{-8, 13.5, 5}, {13.5, 35, 5}}},
        {"a gap under 2 x SI is split", 36, 400, {{-8, 21.5, 5}, {21.5, 51, 5}}},
        {"a gap of 2 x SI or more stays", 37, 400, {{-8, 15, 5}, {29, 52, 5}}},
        {"no line passes the end of the staff", 60, 70, {{-8, 15, 5}, {52, 70, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // l is staff position 5, m is 6: both need the first line above.
        HandLine h(u"(c4) A(l) B(m)", c.staffRight);
        h.placeAt({0, c.secondX});
        // `finishLayout` is where ledger lines are computed; the test sets no vertical layout.
        h.line->finishLayout(*h.ctxt);
        ASSERT_EQ(h.line->ledgerLines.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(h.line->ledgerLines[i].x1, c.expected[i].x1, 1e-9) << i;
            EXPECT_NEAR(h.line->ledgerLines[i].x2, c.expected[i].x2, 1e-9) << i;
            EXPECT_EQ(h.line->ledgerLines[i].staffPosition, c.expected[i].staffPosition) << i;
        }
    }
}

TEST(ChantLineFinishing, LedgerLinesLieOnTheLineNearestTheStaff) {
    struct Case {
        int custosPosition;
        int expected; // 0: no ledger line
    };
    // Odd positions of 5 or more away from the middle are lines. An even position between them,
    // such as 6, takes the line nearer the staff, 5. At 4 or less no ledger line is needed.
    const Case cases[] = {{4, 0}, {5, 5}, {6, 5}, {7, 7}, {-4, 0}, {-5, -5}, {-6, -5}, {-7, -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.custosPosition);
        // An empty body gives a score with no notations, so the custos is the only thing on the
        // line that can need a ledger line.
        HandLine h(u"");
        auto custos = h.custosAt(*h.line, 50, c.custosPosition);
        h.line->finishLayout(*h.ctxt);
        if (c.expected == 0) {
            EXPECT_TRUE(h.line->ledgerLines.empty());
            continue;
        }
        ASSERT_EQ(h.line->ledgerLines.size(), 1u);
        EXPECT_EQ(h.line->ledgerLines[0].staffPosition, c.expected);
        // The ledger line overhangs the custos at x 50 by one `intraNeumeSpacing` on the left.
        EXPECT_DOUBLE_EQ(h.line->ledgerLines[0].x1, 50 - h.ctxt->intraNeumeSpacing);
    }

    // A note at a (-6) is drawn with the line below the staff.
    HandLine low(u"(c4) A(a)");
    // The same rule holds below the staff: a note at `a`, position -6, uses the line at -5.
    low.placeAt({10});
    low.line->finishLayout(*low.ctxt);
    ASSERT_EQ(low.line->ledgerLines.size(), 1u);
    EXPECT_EQ(low.line->ledgerLines[0].staffPosition, -5);
}

// ---- episema runs

TEST(ChantLineFinishing, EpisemataOfNeighbouringNotesBecomeOneBar) {
    // Notes at g, h, i: three different heights above the notes.
    HandLine h(u"(c4) A(g_) B(h_) C(i_) D(g)");
    h.placeAt({0, 10, 20, 40});
    std::vector<HorizontalEpisema*> bars;
    for (size_t i = 0; i < 3; ++i)
        bars.push_back(h.neume(i).notes[0]->marks().episemata.at(0).get());
    // Smaller y is higher on the page, so `std::min` picks the highest of the three bars.
    const double highest = std::min({bars[0]->bounds.y, bars[1]->bounds.y, bars[2]->bounds.y});
    // The heights must really differ before finishing, or the alignment check below would pass
    // without proving anything.
    ASSERT_LT(highest, bars[0]->bounds.y);

    h.line->finishLayout(*h.ctxt);
    for (auto* bar : bars)
        EXPECT_DOUBLE_EQ(bar->bounds.y, highest);
    // Each bar reaches the next one's left edge.
    EXPECT_DOUBLE_EQ(bars[0]->bounds.width, 10);
    EXPECT_DOUBLE_EQ(bars[1]->bounds.width, 10);
    EXPECT_DOUBLE_EQ(bars[2]->bounds.width, h.neume(2).notes[0]->bounds.width);
}

TEST(ChantLineFinishing, ATerminatingOrDistantEpisemaEndsTheBar) {
    struct Case {
        const char16_t* body;
        double thirdX;
        const char* name;
    };
    // `_2` marks the episema on B as ending a run. Moving C to 50 leaves a gap too wide for the
    // run to continue. Either way A still joins B, and B and C each keep their note's width.
    const Case cases[] = {
        {u"(c4) A(g_) B(g_2) C(g_)", 20, "terminating flag on the second"},
        {u"(c4) A(g_) B(g_) C(g_)", 50, "the third too far away"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandLine h(c.body);
        h.placeAt({0, 10, c.thirdX});
        h.line->finishLayout(*h.ctxt);
        const auto& second = *h.neume(1).notes[0]->marks().episemata.at(0);
        const auto& third = *h.neume(2).notes[0]->marks().episemata.at(0);
        const double width = h.neume(2).notes[0]->bounds.width;
        EXPECT_DOUBLE_EQ(h.neume(0).notes[0]->marks().episemata[0]->bounds.width, 10);
        EXPECT_DOUBLE_EQ(second.bounds.width, width);
        EXPECT_DOUBLE_EQ(third.bounds.width, width);
    }
}

// ---- braces

TEST(ChantLineFinishing, ABraceWithinTheLineSpansItsNotesAboveTheStaff) {
    // `[ob:1{]` opens a brace on A and `[ob:0}]` closes it on C. B, at `k`, is the highest note
    // between them.
    HandLine h(u"(c4) A(g[ob:1{]) B(k) C(h[ob:0}])");
    h.placeAt({0, 20, 40});
    h.line->finishLayout(*h.ctxt);
    ASSERT_EQ(h.line->braces.size(), 1u);
    const BraceVisualizer& brace = *h.line->braces[0];
    // The brace is set half an intra-neume space above the top of the highest notation it spans.
    const double d = h.ctxt->intraNeumeSpacing / 2;
    // Above the highest notation between the two ends (k, staff position 4).
    EXPECT_NEAR(brace.bounds.bottom(), h.at(1).bounds.y - d, 1e-9);
    EXPECT_NEAR(brace.bounds.x, 0, 1e-9);
    EXPECT_NEAR(brace.bounds.right(), h.at(2).bounds.right(), 1e-9);
    // The brace closed on this line, so nothing is left open for a following line.
    EXPECT_EQ(h.line->openBrace, nullptr);
}

TEST(ChantLineFinishing, ABraceAcrossALineBreakIsDrawnToTheCustosAndFromTheClef) {
    HandLine h(u"(c4) A(g) B(g[ob:1{]) C(g) D(h[ob:0}]) E(g)");
    // Index 2, C, starts the second line, so its x restarts at 0 like A's.
    h.placeAt({0, 20, 0, 20, 40});
    auto first = h.makeLine(0, 2, 100);
    auto custos = h.custosAt(*first, 80);
    first->finishLayout(*h.ctxt);
    ASSERT_EQ(first->braces.size(), 1u);
    // The first line's part of the brace runs from B's x, 20, to the custos's right edge.
    EXPECT_NEAR(first->braces[0]->bounds.x, 20, 1e-9);
    EXPECT_NEAR(first->braces[0]->bounds.right(), custos->bounds.right(), 1e-9);
    ASSERT_NE(first->openBrace, nullptr);
    // The open brace is carried over with no note attached, since its end lies beyond this line.
    EXPECT_EQ(first->openBrace->note, nullptr);

    // The first line is put into the score before the second is finished, and the test keeps that
    // order for the open brace to be seen as carried over.
    h.score->lines.push_back(std::move(first));
    auto second = h.makeLine(2, 3, 100);
    // The second line's part starts at its own clef, pinned at 0 here, and ends at D's right edge.
    second->startingClef->bounds.x = 0;
    second->finishLayout(*h.ctxt);
    ASSERT_EQ(second->braces.size(), 1u);
    EXPECT_NEAR(second->braces[0]->bounds.x, second->startingClef->bounds.x, 1e-9);
    EXPECT_NEAR(second->braces[0]->bounds.right(), h.at(3).bounds.right(), 1e-9);
    EXPECT_EQ(second->openBrace, nullptr);
}

TEST(ChantLineFinishing, ABraceEndingOnTheFirstNoteOfTheNextLineEndsAtTheCustos) {
    // The brace ends, with attachment 1, on C, which is the first note of the second line.
    HandLine h(u"(c4) A(g) B(g[ob:1{]) C(g[ob:1}]) D(g)");
    h.placeAt({0, 20, 0, 20});
    auto first = h.makeLine(0, 2, 100);
    auto custos = h.custosAt(*first, 80);
    first->finishLayout(*h.ctxt);
    ASSERT_EQ(first->braces.size(), 1u);
    // The end keeps its own attachment: the left edge of the custos.
    EXPECT_NEAR(first->braces[0]->bounds.right(), custos->bounds.x, 1e-9);
    EXPECT_EQ(first->openBrace, nullptr);

    h.score->lines.push_back(std::move(first));
    auto second = h.makeLine(2, 2, 100);
    second->finishLayout(*h.ctxt);
    // The brace was closed on the first line, so the second line draws nothing for it.
    EXPECT_TRUE(second->braces.empty());
}

// ---- vertical layout

TEST(ChantLineVertical, AnEmptyLineIsTheStaffWithRoomAboveAndBelow) {
    HandLine h(u"", 300);
    // With the clef removed the line has nothing but the staff to measure.
    h.line->startingClef.reset();
    h.line->performLayout(*h.ctxt);
    // SI 7, line weight 1: 5.5 SI above the middle line, 4.5 SI below it.
    EXPECT_DOUBLE_EQ(h.line->bounds.x, 0);
    // With staff interval 7: y is -5.5 x 7 = -38.5, the height is (5.5 + 4.5) x 7 = 70, and the
    // origin sits 38.5 below the top, on the middle line.
    EXPECT_DOUBLE_EQ(h.line->bounds.y, -38.5);
    EXPECT_DOUBLE_EQ(h.line->bounds.width, 300);
    EXPECT_DOUBLE_EQ(h.line->bounds.height, 70);
    EXPECT_DOUBLE_EQ(h.line->origin.x, 0);
    EXPECT_DOUBLE_EQ(h.line->origin.y, 38.5);
}

TEST(ChantLineVertical, PutsLyricRowsTranslationsAndTheInitialOnTheirBaselines) {
    // `[Praise]` gives the second syllable a translation. The third constructor argument asks the
    // score for a drop cap, which needs the 60 units of left margin set below.
    HandLine h(u"(c4) Al(g)le[Praise](h) lu(j) ia(g)", 300, true);
    h.placeAt({0, 20, 40, 60});
    h.line->staffLeft = 60;
    ASSERT_NE(h.score->dropCap, nullptr);
    h.line->finishLayout(*h.ctxt);
    // Ledger lines, episemata and braces are finished before the vertical layout, the same order
    // the drawing test uses.
    h.line->performLayout(*h.ctxt);

    double bottom = 0;
    double ascent = 0;
    for (size_t i = 0; i < 4; ++i) {
        bottom = std::max(bottom, h.at(i).bounds.bottom());
        ascent = std::max(ascent, h.at(i).lyrics[0]->origin.y);
    }
    const double staffBottom = (0.5 + 3) * 7; // the clef and notes lie within the staff
    // The lyric baseline sits one staff interval, 7, below whichever is lower, a notation's bottom
    // or the staff's 24.5, plus the tallest syllable ascent.
    const double baseline = std::max(bottom, staffBottom) + 7 + ascent;
    EXPECT_DOUBLE_EQ(h.line->lyricLineBaseline, baseline);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(h.at(i).lyrics[0]->bounds.y, baseline);
    // The translation goes under the one lyric row.
    ASSERT_EQ(h.at(1).texts().translationText.size(), 1u);
    EXPECT_DOUBLE_EQ(h.at(1).texts().translationText[0]->bounds.y,
                     baseline - ascent + h.at(1).texts().translationText[0]->origin.y + 17 * 1.1);
    // The initial sits in the margin on the lyric baseline.
    EXPECT_DOUBLE_EQ(h.score->dropCap->bounds.x, 30);
    EXPECT_DOUBLE_EQ(h.score->dropCap->bounds.y, baseline);
    EXPECT_GE(h.line->bounds.bottom(),
              baseline + h.at(1).texts().translationText[0]->bounds.height);
}

// ---- drawing

TEST(ChantLineDrawing, WritesStaffLinesLedgerLinesClefNotationsAndCustosInOrder) {
    HandLine h(u"(c4) A(l) B(g)", 200);
    h.placeAt({30, 60});
    auto custos = h.custosAt(*h.line, 180);
    // `elementIndex` is written out as the `element-index` attribute checked below.
    h.line->elementIndex = 2;
    h.line->finishLayout(*h.ctxt);
    h.line->performLayout(*h.ctxt);
    h.line->bounds.y = 100;
    // The second argument is subtracted from `bounds.y` in the transform: 100 - 40 gives
    // `translate(0,60)`.
    auto node = h.line->createSvgNode(*h.ctxt, 40);

    EXPECT_EQ(attributeNames(*node),
              (std::vector<std::string>{"class", "transform", "element-index"}));
    EXPECT_EQ(*node->getAttribute("class"), "chantLine");
    EXPECT_EQ(*node->getAttribute("transform"), "translate(0,60)");
    EXPECT_EQ(*node->getAttribute("element-index"), "2");

    ASSERT_EQ(node->children.size(), 6u);
    const SvgNode& staff = *node->children[0];
    EXPECT_EQ(*staff.getAttribute("class"), "staffLines");
    ASSERT_EQ(staff.children.size(), 4u);
    // Four staff lines at ±1 and ±3 staff intervals of 7 from the middle line, each spanning x 0
    // to `staffRight` 200.
    const double ys[] = {-21, -7, 7, 21};
    for (size_t i = 0; i < 4; ++i) {
        const SvgNode& line = *staff.children[i];
        EXPECT_EQ(line.name, "line");
        EXPECT_EQ(attributeNames(line),
                  (std::vector<std::string>{"key", "x1", "y1", "x2", "y2", "stroke", "stroke-width",
                                            "class"}));
        EXPECT_DOUBLE_EQ(attributeNumber(line, "y1"), ys[i]);
        EXPECT_DOUBLE_EQ(attributeNumber(line, "y2"), ys[i]);
        EXPECT_DOUBLE_EQ(attributeNumber(line, "x1"), 0);
        EXPECT_DOUBLE_EQ(attributeNumber(line, "x2"), 200);
        EXPECT_EQ(*line.getAttribute("class"), "staffLine");
    }
    // The first line's key is "-3", matching its place three intervals above the middle.
    EXPECT_EQ(*staff.children[0]->getAttribute("key"), "-3");

    const SvgNode& ledger = *node->children[1];
    EXPECT_EQ(attributeNames(ledger), (std::vector<std::string>{"x1", "y1", "x2", "y2", "stroke",
                                                                "stroke-width", "class"}));
    EXPECT_EQ(*ledger.getAttribute("class"), "ledgerLine");
    // The ledger line for A at `l`, position 5, lies at -5 x 7 = -35 and begins 8 left of A's x of
    // 30, at 22.
    EXPECT_DOUBLE_EQ(attributeNumber(ledger, "y1"), -35);
    EXPECT_DOUBLE_EQ(attributeNumber(ledger, "x1"), 22);

    EXPECT_EQ(*node->children[2]->getAttribute("class"), "ChantNotationElement DoClef");
    EXPECT_EQ(*node->children[3]->getAttribute("class"), "ChantNotationElement Punctum");
    EXPECT_EQ(*node->children[4]->getAttribute("class"), "ChantNotationElement Punctum");
    // The drawing order is staff lines, ledger line, clef, the notations in line order, then the
    // custos.
    EXPECT_EQ(*node->children[5]->getAttribute("class"), "ChantNotationElement Custos");
}

TEST(ChantLineDrawing, DrawsBracesAndTheInitialBeforeTheClefOnTheFirstLineOnly) {
    HandLine h(u"(c4) Al(g[ob:1{])le(h[ob:0}])", 200, true);
    h.placeAt({0, 20});
    h.line->staffLeft = 60;
    h.line->finishLayout(*h.ctxt);
    h.line->performLayout(*h.ctxt);
    auto node = h.line->createSvgNode(*h.ctxt);
    // Children are the staff lines, the brace, the drop cap text, the clef and the two notations,
    // with the brace and the initial written before the clef.
    ASSERT_EQ(node->children.size(), 6u);
    EXPECT_EQ(*node->children[1]->getAttribute("class"), "brace");
    EXPECT_EQ(node->children[2]->name, "text");
    EXPECT_NE(node->children[2]->getAttribute("class")->find("dropCap"), std::string::npos);
    EXPECT_EQ(*node->children[3]->getAttribute("class"), "ChantNotationElement DoClef");

    // A second line of the same score draws no initial.
    h.score->lines.push_back(h.makeLine(0, 0, 200));
    auto other = h.makeLine(0, 2, 200);
    other->finishLayout(*h.ctxt);
    auto otherNode = other->createSvgNode(*h.ctxt);
    for (const auto& child : otherNode->children)
        EXPECT_NE(child->name, "text");
}

// ---- through the whole layout

namespace {

// The source must carry its own gabc header. The score is made with a drop cap, laid out, then
// broken into lines of the given width.
std::unique_ptr<ChantScore> layOut(ChantContext& ctxt, const std::u16string& gabc, double width) {
    auto score =
        std::make_unique<ChantScore>(&ctxt, Gabc::createMappingsFromSource(ctxt, gabc), true);
    score->performLayout(ctxt);
    score->layoutChantLines(ctxt, width);
    return score;
}

// Returns the first line whose range holds the index, or null if no line does.
ChantLine* lineHolding(ChantScore& score, int notationIndex) {
    for (auto& line : score.lines)
        if (notationIndex >= line->notationsStartIndex &&
            notationIndex < line->notationsStartIndex + line->numNotationsOnLine)
            return line.get();
    return nullptr;
}

} // namespace

TEST(ChantLineLayout, ABraceFollowsItsNotesOverWhateverLineBreakFalls) {
    // The brace starts on F (index 5) and ends on H (index 7).
    const std::u16string gabc =
        u"%%\n(c4) A(g) B(h) C(i) D(h) E(g) F(h[ob:1{]) G(i) H(j[ob:0}]) I(h) J(g) K(f) L(e)";
    // `crossed` guards against every width happening to keep F to H on one line, which would leave
    // the cross-line branches untested.
    bool crossed = false;
    for (double width : {110.0, 130.0, 150.0, 170.0, 190.0, 400.0}) {
        SCOPED_TRACE(width);
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, gabc, width);
        ChantLine* start = lineHolding(*score, 5);
        ChantLine* end = lineHolding(*score, 7);
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        const double startX = static_cast<Neume*>(score->notations[5])->bounds.x;
        const double endRight = score->notations[7]->bounds.right();
        ASSERT_FALSE(start->braces.empty());
        EXPECT_NEAR(start->braces.front()->bounds.x, startX, 1e-9);
        if (start == end) {
            EXPECT_NEAR(start->braces.front()->bounds.right(), endRight, 1e-9);
            continue;
        }
        crossed = true;
        ASSERT_NE(start->custos, nullptr);
        EXPECT_NEAR(start->braces.back()->bounds.right(), start->custos->bounds.right(), 1e-9);
        // When H opens the next line the brace ends at the first line's custos, as in the hand-set
        // test above, and the next line draws none.
        if (end->notationsStartIndex == 7) {
            // Ending on the next line's first note, the brace ends at the custos.
            EXPECT_TRUE(end->braces.empty());
            continue;
        }
        ASSERT_FALSE(end->braces.empty());
        EXPECT_NEAR(end->braces.front()->bounds.x, end->startingClef->bounds.x, 1e-9);
        EXPECT_NEAR(end->braces.front()->bounds.right(), endRight, 1e-9);
    }
    EXPECT_TRUE(crossed) << "no width broke the line inside the brace";
}

TEST(ChantLineLayout, CorpusLinesKeepLedgerLinesOnTheStaffAndLyricsUnderIt) {
    const std::filesystem::path corpus(NEUMORA_CORPUS_DIR);
    // The corpus directory is optional, so the test is skipped rather than failed when it is
    // absent.
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    int chants = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".gabc") continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, neumora::testing::readText(entry.path()), 800 / 1.4);
        ++chants;
        for (auto& line : score->lines) {
            for (const auto& ledger : line->ledgerLines) {
                EXPECT_LE(ledger.x2, line->staffRight);
                EXPECT_LT(ledger.x1, ledger.x2);
                // The same ledger rule as the hand-set test: only odd positions at least 5 from
                // the middle.
                EXPECT_TRUE(ledger.staffPosition % 2 != 0 && std::abs(ledger.staffPosition) >= 5)
                    << ledger.staffPosition;
            }
            // Every syllable with text stands under the bottom staff line.
            for (int i = 0; i < line->numNotationsOnLine; ++i) {
                for (auto& lyric : line->notationAt(i)->lyrics) {
                    if (lyric && !lyric->text.empty() && lyric->bounds.y < 1e15) {
                        // The syllable's top, its y less its ascent, must lie below the bottom
                        // staff line at 3 staff intervals.
                        EXPECT_GT(lyric->bounds.y - lyric->origin.y, 3 * ctxt->staffInterval);
                    }
                }
            }
            // A line taller than 1e4 units would show that some element had been placed far off.
            EXPECT_LE(line->bounds.height, 1e4);
        }
    }
    EXPECT_GT(chants, 0);
}

TEST(ChantLineLayout, EveryLineOfTheSampleHymnDrawsItsStaffAtTheSameHeights) {
    auto ctxt = neumora::testing::makePreviewContext();
    auto score = layOut(*ctxt, neumora::testing::sampleHymn(), 800 / 1.4);
    ASSERT_GT(score->lines.size(), 1u);
    for (auto& line : score->lines) {
        auto node = line->createSvgNode(*ctxt);
        auto staffLines = node->findAll("line", "staffLine");
        ASSERT_EQ(staffLines.size(), 4u);
        const double ys[] = {-21, -7, 7, 21};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(*staffLines[i]->getAttribute("y1"), formatNumber(ys[i]));
    }
}

TEST(ChantLineLayout, RunningTextTakesRowsOfItsOwnEndingAtTheStaffEnd) {
    auto ctxt = neumora::testing::makePreviewContext();
    // Syllables with empty `()` have no notes and are set as running text under the line.
    auto score = layOut(*ctxt,
                        u"%%\n(c4) Glo(g)ri(h)a(h) Pa(g)tri.(f) (:) Si()cut() e()rat() in() "
                        u"prin()ci()pi()o,() et() nunc,() et() sem()per,() et() in() sae()cu()"
                        u"la() sae()cu()lo()rum.() A(g)men.(f) (::)",
                        300);
    ChantLine& line = *score->lines.at(0);
    // `extraTextOnlyIndex` is the index of the first notation set as running text; notations
    // before it are skipped.
    ASSERT_TRUE(line.extraTextOnlyIndex.has_value());
    // Rows by baseline: the right edge of each row of running text.
    std::map<double, double> rowRight;
    for (int i = 0; i < line.numNotationsOnLine; ++i) {
        if (line.notationsStartIndex + i < *line.extraTextOnlyIndex) continue;
        const Lyric& lyric = *line.notationAt(i)->lyrics.at(0);
        auto [row, added] = rowRight.emplace(lyric.bounds.y, lyric.getRight());
        if (!added) row->second = std::max(row->second, lyric.getRight());
    }
    ASSERT_GE(rowRight.size(), 2u);
    int k = 1;
    for (const auto& [y, right] : rowRight) {
        EXPECT_NEAR(y, line.lyricLineBaseline + k++ * line.lyricLineHeight, 1e-9);
        // Each row of running text is spread so it ends exactly at the staff end.
        EXPECT_NEAR(right, line.staffRight, 1e-9);
    }
    // The extra height is one lyric line height per row, and the notation bounds reach at least
    // the last row's baseline.
    EXPECT_NEAR(line.extraTextOnlyHeight, rowRight.size() * line.lyricLineHeight, 1e-9);
    EXPECT_GE(line.notationBounds.bottom(), rowRight.rbegin()->first);
}

TEST(ChantLineLayout, ABraceLeftOpenDoesNotReachIntoTheNextLayout) {
    // The brace is never closed: it runs to the end of the chant.
    auto ctxt = neumora::testing::makePreviewContext();
    auto score =
        layOut(*ctxt, u"%%\n(c4) A(g) B(h) C(i[ob:1{]) D(h) E(g) F(h) G(i) H(j) I(h) J(g)", 110);
    // A width of 110 gives more than two lines, so the open brace must cross at least one break.
    ASSERT_GT(score->lines.size(), 2u);
    std::vector<size_t> braces;
    for (auto& line : score->lines)
        braces.push_back(line->braces.size());
    const std::string drawing = SvgWriter::serialize(*score->createSvgNode(*ctxt));

    // Laying the lines out again on the same score must give the same brace counts and the same
    // drawing. A brace left open by the first pass must not be carried into the second.
    score->layoutChantLines(*ctxt, 110);
    std::vector<size_t> again;
    for (auto& line : score->lines)
        again.push_back(line->braces.size());
    EXPECT_EQ(again, braces);
    EXPECT_EQ(braces.front(), 0u);
    EXPECT_EQ(SvgWriter::serialize(*score->createSvgNode(*ctxt)), drawing);
}

TEST(ChantLineLayout, ABarBeforeRunningTextIsCentredOnTheStaffNotUnderTheText) {
    const char16_t* longText = u"Very long text that will not fit on one line at all because it "
                               u"goes on and on and on and on and on and on and still on()";
    struct Case {
        const char* name;
        std::u16string gabc;
        double width;
    };
    const Case cases[] = {
        {"a double bar, then text running under the line",
         u"(c4) A(g) B(h) C(g) (::) " + std::u16string(longText) + u" D(g) E(h)", 300},
        {"two double bars, then text running under the line",
         u"(c4) A(g) B(h) C(g) (::) ij.(::) " + std::u16string(longText) + u" D(g) E(h)", 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, u"%%\n" + c.gabc, c.width);
        ChantLine& line = *score->lines.at(0);
        ASSERT_TRUE(line.extraTextOnlyIndex.has_value());
        // `count` is the number of notations on the line before the running text. The last of them
        // must be the bar.
        const int count = *line.extraTextOnlyIndex - line.notationsStartIndex;
        ASSERT_GT(count, 1);
        const ChantNotationElement& bar = *line.notationAt(count - 1);
        ASSERT_TRUE(bar.isDivider());
        // The running text starts at the left of the line: the bar is set
        // between the notes before it and the custos, not drawn back over them.
        EXPECT_GT(bar.bounds.x, line.notationAt(count - 2)->bounds.right());
        ASSERT_NE(line.custos, nullptr);
        EXPECT_LT(bar.bounds.right(), line.custos->bounds.x);
    }
}

TEST(ChantLineLayout, TextsBelowTheStaffStayInsideTheirLine) {
    const std::u16string longText =
        u"Very long text that will not fit on one line at all because it goes on and on "
        u"and on and on and on and on and still it goes on and on and on";
    struct Case {
        const char* name;
        std::u16string gabc;
    };
    const Case cases[] = {
        {"a syllable without notes wrapped on several lines ends a line",
         u"(c4) A(g) B(h) C(g) (::) (z) " + longText + u"() D(g) E(h) F(g)"},
        {"running text on a line whose notes have no syllables",
         u"(c4) (g) (h) (g) (::) " + longText + u"() D(g) E(h) F(g)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, u"%%\n" + c.gabc, 300);
        ASSERT_GT(score->lines.size(), 1u);
        for (auto& line : score->lines) {
            for (int i = 0; i < line->numNotationsOnLine; ++i) {
                for (auto& lyric : line->notationAt(i)->lyrics) {
                    // Empty and hidden syllables are skipped. Every other syllable must lie within
                    // the line's notation bounds, its top given by y less its ascent.
                    if (!lyric || lyric->text.empty() || lyric->isHidden()) continue;
                    const double top = lyric->bounds.y - lyric->origin.y;
                    EXPECT_GE(top, line->notationBounds.y);
                    EXPECT_LE(top + lyric->bounds.height, line->notationBounds.bottom() + 1e-9)
                        << "line " << line->elementIndex << ", notation " << i;
                }
            }
        }
    }
}

TEST(ChantLineLayout, LayingTheLinesOutAgainDrawsWhatAFreshLayoutDraws) {
    // Episema runs that a line break cuts at one width and not at another.
    const std::u16string gabc =
        u"%%\n(c4) (g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_/g_)";
    // Serialises every line of a score in order, one per text line, so two layouts can be compared
    // whole.
    auto linesOf = [](ChantContext& ctxt, ChantScore& score) {
        std::string all;
        for (auto& line : score.lines)
            all += SvgWriter::serialize(*line->createSvgNode(ctxt)) + "\n";
        return all;
    };
    const double widths[] = {100, 150, 300};
    // Every ordered pair of widths is tried, including a width followed by itself. Each run uses
    // its own context, so the fresh and the repeated layout share no state.
    for (double first : widths) {
        for (double second : widths) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
            auto freshCtxt = neumora::testing::makePreviewContext();
            auto fresh = layOut(*freshCtxt, gabc, second);
            auto ctxt = neumora::testing::makePreviewContext();
            auto again = layOut(*ctxt, gabc, first);
            again->layoutChantLines(*ctxt, second);
            EXPECT_EQ(linesOf(*ctxt, *again), linesOf(*freshCtxt, *fresh));
        }
    }
}
