// Filling lines: where each notation goes, how syllables of one word meet,
// where a line may break, and what the end of a line gets.
#include "PreviewContext.h"
#include "TestFiles.h"
#include "core/Utf.h"
#include "gabc/Gabc.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "model/ChantLineBreak.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/Lyric.h"
#include "model/Neume.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace neumora;

namespace {

// About 571.4 units (800 divided by 1.4); the corpus and the empty-line tests lay out at this
// width.
constexpr double previewWidth = 800 / 1.4;
// Tolerance for positions that must coincide after floating-point arithmetic.
constexpr double eps = 1e-6;

// Puts "%%\n" before the body so it parses as notation with an empty header. It then calls
// performLayout before layoutChantLines, the order every test here uses, and breaks the result
// into lines of the given width.
std::unique_ptr<ChantScore> layOut(ChantContext& ctxt, const std::u16string& body, double width,
                                   bool useDropCap = false) {
    auto score = std::make_unique<ChantScore>(
        &ctxt, Gabc::createMappingsFromSource(ctxt, u"%%\n" + body), useDropCap);
    score->performLayout(ctxt);
    score->layoutChantLines(ctxt, width);
    return score;
}

// Null for a line with no notations, so every caller must allow for that.
ChantNotationElement* lastOf(const ChantLine& line) {
    return line.numNotationsOnLine > 0 ? line.notationAt(line.numNotationsOnLine - 1) : nullptr;
}

// True for a neume whose first note is an inclinatum or a quilisma; a break must not fall before
// such a neume.
bool startsWithLeaningNote(const ChantNotationElement* notation) {
    if (!notation || !notation->isNeume()) return false;
    const auto& notes = static_cast<const Neume*>(notation)->notes;
    return !notes.empty() && (notes.front()->shape == NoteShape::Inclinatum ||
                              notes.front()->shape == NoteShape::Quilisma);
}

// Every notation on exactly one line, in order, each line holding at least
// one while notations remain; a clef that opens a line is its starting clef.
void expectLinesCoverTheNotations(const ChantScore& score) {
    const int total = static_cast<int>(score.notations.size());
    ASSERT_FALSE(score.lines.empty());
    int next = 0;
    for (const auto& line : score.lines) {
        // A clef change at a break may stand before the new line's first notation. When the line's
        // start index skips it, it counts as the line's starting clef rather than a lost notation.
        // For example, if line one ends at notation 4, notation 5 is a clef and line two starts at
        // 6, start becomes 6.
        int start = next;
        if (start < total && score.notations[static_cast<size_t>(start)]->isClef() &&
            start != line->notationsStartIndex)
            ++start;
        ASSERT_EQ(line->notationsStartIndex, start) << "line " << line->elementIndex;
        // With no notations at all (an empty body), a line may hold none.
        if (total > 0) {
            EXPECT_GE(line->numNotationsOnLine, 1) << "line " << line->elementIndex;
        }
        // Each notation must point back to the line that holds it.
        for (int i = 0; i < line->numNotationsOnLine; ++i)
            EXPECT_EQ(line->notationAt(i)->line, line.get())
                << "line " << line->elementIndex << " notation " << i;
        // next follows from the previous line's end, so a gap or an overlap fails the ASSERT on
        // the next line, and the check after the loop catches notations left past the last line.
        next = line->notationsStartIndex + line->numNotationsOnLine;
    }
    EXPECT_EQ(next, total);
}

// What a break may not separate, checked on every break of the score.
void expectBreaksKeepTheRules(const ChantScore& score) {
    for (size_t k = 1; k < score.lines.size(); ++k) {
        const ChantLine& before = *score.lines[k - 1];
        const ChantLine& line = *score.lines[k];
        if (before.numNotationsOnLine < 2 || line.numNotationsOnLine < 1) continue;
        SCOPED_TRACE("break before line " + std::to_string(k));
        const ChantNotationElement* first = line.notationAt(0);
        const ChantNotationElement* last = lastOf(before);
        // A written line break ends its line on purpose, so the rules below do not apply to it.
        if (dynamic_cast<const ChantLineBreak*>(last)) continue;
        // The new line may not open with a divider, a custos or a neume led by a leaning note. The
        // old line may not end on a notation whose firstWithNoWidth is set.
        EXPECT_FALSE(first->isDivider()) << first->className();
        EXPECT_EQ(dynamic_cast<const Custos*>(first), nullptr);
        EXPECT_FALSE(startsWithLeaningNote(first));
        EXPECT_EQ(last->firstWithNoWidth, nullptr);
        // A notation kept with its next may end a line only if it allows a break before that next
        // notation.
        if (last->keepWithNext) {
            EXPECT_TRUE(last->allowLineBreakBeforeNext) << last->className();
        }
    }
}

// Syllables of one word touch or carry a hyphen; words keep the word spacing.
void expectLyricSpacing(const ChantContext& ctxt, const ChantLine& line) {
    // Holds, for each lyric row, the last non-empty lyric seen, so each lyric is measured against
    // its neighbour on the same row.
    std::vector<const Lyric*> previous;
    int end = line.numNotationsOnLine;
    // Running text laid under the line is placed differently, so only notations before
    // extraTextOnlyIndex are checked. That index counts across the whole score, hence the
    // subtraction of the line's start.
    if (line.extraTextOnlyIndex)
        end = std::min(end, *line.extraTextOnlyIndex - line.notationsStartIndex);
    for (int i = 0; i < end; ++i) {
        const ChantNotationElement* notation = line.notationAt(i);
        for (size_t row = 0; row < notation->lyrics.size(); ++row) {
            const Lyric* lyric = notation->lyrics[row].get();
            if (!lyric || lyric->originalText.empty()) continue;
            if (row < previous.size() && previous[row]) {
                const Lyric* p = previous[row];
                const double gap = lyric->getLeft() - p->getRight();
                const std::string pair =
                    toUtf8(p->originalText) + " / " + toUtf8(lyric->originalText);
                // A syllable that its word continues may touch the next one; a word end must leave
                // minLyricWordSpacing. The 0.05 absorbs rounding.
                if (p->allowsConnector())
                    EXPECT_GE(gap, -0.05) << pair;
                else
                    EXPECT_GE(gap, ctxt.minLyricWordSpacing - 0.05) << pair;
            }
            // Grows the table when a notation has more rows than any seen before.
            if (row >= previous.size()) previous.resize(row + 1, nullptr);
            previous[row] = lyric;
        }
    }
}

} // namespace

TEST(ChantLineFilling, EveryCorpusChantFillsItsLines) {
    const std::filesystem::path corpus(NEUMORA_CORPUS_DIR);
    // Skips the test when the corpus folder is absent, rather than failing.
    if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus";
    int chants = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".gabc") continue;
        ++chants;
        SCOPED_TRACE(entry.path().filename().string());
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = std::make_unique<ChantScore>(
            ctxt.get(),
            Gabc::createMappingsFromSource(*ctxt, neumora::testing::readText(entry.path())), true);
        // A throw during layout ends the test at this chant, before any check reads a half-built
        // layout.
        ASSERT_NO_THROW({
            score->performLayout(*ctxt);
            score->layoutChantLines(*ctxt, previewWidth);
        });
        expectLinesCoverTheNotations(*score);
        expectBreaksKeepTheRules(*score);
        for (const auto& line : score->lines) {
            SCOPED_TRACE("line " + std::to_string(line->elementIndex));
            expectLyricSpacing(*ctxt, *line);
            for (int i = 0; i < line->numNotationsOnLine; ++i)
                EXPECT_LE(line->notationAt(i)->bounds.right(), line->staffRight + 0.5);
            if (line->custos) {
                EXPECT_LE(line->custos->bounds.right(), line->staffRight + 0.5);
            }
            // A line that ends inside a word says so with a hyphen.
            if (line->isLastLine()) continue;
            // lastLyrics holds, per row, the final lyric on the line; one that its word continues
            // must be marked to draw its connector.
            for (const Lyric* lyric : line->lastLyrics) {
                if (!lyric || !lyric->allowsConnector()) continue;
                EXPECT_TRUE(lyric->needsConnector);
            }
        }
    }
    // Guards against a folder that holds no .gabc files, which would make every check above pass
    // on nothing.
    EXPECT_GT(chants, 0);
}

TEST(ChantLineFilling, BreaksNeverSeparateWhatBelongsTogether) {
    // Bars, a clivis before diamonds, notes bound by "/" and clef changes,
    // tried at every width from one too narrow for anything to a wide one.
    const char16_t* bodies[] = {
        u"(c4) Al(g)le(h)lu(g)ia.(f) (,) Lau(f)da(g)te(h) (,) Do(g)mi(f)num(g) (;) om(h)nes(g) (:) "
        u"gen(f)tes(g) (::)",
        u"(c4) Cre(hgFED)do(g) in(hgFED) u(ihGFE)num(g) De(hgFED)um,(f) (,) Pa(hg~FE)trem(g)",
        u"(c4) San(g/h)ctus(gh/ij) (c3) San(ij/k)ctus(h) (f3) San(hg/h)ctus(g) Do(g!hi)mi(h)nus(g) "
        u"(::)",
        u"(c4) a(g) b(g) c(g) *(::) d(g) e(g) f(g) ij.(::) g(g) h(g) i(g) j(g) (::)",
    };
    for (const char16_t* body : bodies) {
        SCOPED_TRACE(toUtf8(body));
        // Widths 1, 8, 15 … 596 in steps of 7. The narrowest fit no notation, so lines overflow,
        // yet the break rules must still hold.
        for (double width = 1; width <= 600; width += 7) {
            SCOPED_TRACE("width " + std::to_string(width));
            auto ctxt = neumora::testing::makePreviewContext();
            auto score = layOut(*ctxt, body, width);
            expectLinesCoverTheNotations(*score);
            expectBreaksKeepTheRules(*score);
            for (const auto& line : score->lines)
                expectLyricSpacing(*ctxt, *line);
            // Stops at the first failing width, so one fault is not reported again for every later
            // width.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(ChantLineFilling, ALineWithoutNotationsHoldsItsStartingClef) {
    // "(c3)" is a clef alone and "" is nothing at all. Either way there is one line with no
    // notations, yet it has a starting clef at staffLeft matching the score's, and no custos.
    for (const char16_t* body : {u"(c3)", u""}) {
        SCOPED_TRACE(toUtf8(body));
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, body, previewWidth);
        ASSERT_EQ(score->lines.size(), 1u);
        const ChantLine& line = *score->lines[0];
        EXPECT_EQ(line.numNotationsOnLine, 0);
        ASSERT_NE(line.startingClef, nullptr);
        EXPECT_EQ(line.startingClef->staffPosition, score->startingClef->staffPosition);
        EXPECT_DOUBLE_EQ(line.startingClef->bounds.x, line.staffLeft);
        EXPECT_EQ(line.custos, nullptr);
    }
}

TEST(ChantLineFilling, WithoutAWidthEverythingGoesOnOneLineUnchanged) {
    const std::u16string body =
        u"(c4) Ky(f)ri(gh)e(h) (,) e(h)le(g)i(f)son.(f) (z) Chri(h)ste(g) (::)";
    auto reference = neumora::testing::makePreviewContext();
    // So wide that the one line is neither broken nor spread nor condensed;
    // the written break takes no room.
    auto wide = layOut(*reference,
                       u"(c4) Ky(f)ri(gh)e(h) (,) e(h)le(g)i(f)son.(f) Chri(h)ste(g) (::)", 1e6);
    ASSERT_EQ(wide->lines.size(), 1u);
    // A width of zero or below means no width: one line with every notation, not justified, no
    // custos, and ending right at its last notation.
    for (double width : {0.0, -5.0}) {
        SCOPED_TRACE(width);
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, body, width);
        ASSERT_EQ(score->lines.size(), 1u);
        const ChantLine& line = *score->lines[0];
        EXPECT_EQ(line.numNotationsOnLine, static_cast<int>(score->notations.size()));
        EXPECT_FALSE(line.justify);
        EXPECT_EQ(line.custos, nullptr);
        EXPECT_DOUBLE_EQ(line.staffRight, lastOf(line)->bounds.right());
        size_t k = 0;
        // Notations are compared in order, skipping the ChantLineBreak that only the tested body
        // has, so k indexes the reference. Equal x values show the written break takes no room.
        for (size_t i = 0; i < score->notations.size(); ++i) {
            if (dynamic_cast<ChantLineBreak*>(score->notations[i])) continue;
            ASSERT_LT(k, wide->notations.size());
            EXPECT_DOUBLE_EQ(score->notations[i]->bounds.x, wide->notations[k++]->bounds.x)
                << "notation " << i;
        }
    }
}

TEST(ChantLineFilling, AWrittenLineBreakEndsTheLineSpreadOrNot) {
    // z spreads the line before it to the full width, Z leaves it as filled;
    // either way the line gets a custos for the notes that follow.
    double unspreadX = 0;
    // Z runs first, so that unspreadX is set before the z case compares against it.
    for (const char16_t* token : {u"(Z)", u"(z)"}) {
        // token[1] is the letter after the opening parenthesis; only lowercase z justifies.
        const bool justify = token[1] == u'z';
        SCOPED_TRACE(toUtf8(token));
        const std::u16string body = u"(c4) a(g) b(h) c(g) " + std::u16string(token) + u" d(g) e(h)";
        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, body, 500);
        ASSERT_EQ(score->lines.size(), 2u);
        const ChantLine& line = *score->lines[0];
        EXPECT_NE(dynamic_cast<ChantLineBreak*>(lastOf(line)), nullptr);
        EXPECT_EQ(line.justify, justify);
        ASSERT_NE(line.custos, nullptr);
        const ChantNotationElement& c = *line.notationAt(2);
        // The spread line puts its custos flush with width 500 and moves the third notation more
        // than 100 units right of where Z left it.
        if (justify) {
            EXPECT_NEAR(line.custos->bounds.right(), 500, eps);
            EXPECT_GT(c.bounds.x, unspreadX + 100);
        } else {
            unspreadX = c.bounds.x;
            // Unspread, the custos comes straight after that notation's right edge plus its
            // trailing space.
            EXPECT_NEAR(line.custos->bounds.x, c.bounds.right() + c.calculatedTrailingSpace, eps);
        }
    }
}

TEST(ChantLineFilling, TheLastLineIsSpreadOnlyWhenItEndsWithABarAndLittleIsMissing) {
    struct Case {
        const char16_t* body;
        double extraPerPlace; // in staff intervals
        bool justify;
    };
    const Case cases[] = {
        {u"(c4) Al(g)le(h) lu(g)ia.(f) (::)", 0.4, true},
        {u"(c4) Al(g)le(h) lu(g)ia.(f) (::)", 0.6, false},
        {u"(c4) Al(g)le(h) lu(g)ia.(f)", 0.4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.body) + " " + std::to_string(c.extraPerPlace));
        auto measuring = neumora::testing::makePreviewContext();
        // Laid out at a huge width to measure the natural length and the places where
        // justification can add space.
        auto natural = layOut(*measuring, c.body, 1e6);
        const ChantLine& naturalLine = *natural->lines[0];
        ASSERT_FALSE(naturalLine.justify);
        const double used = naturalLine.staffRight - naturalLine.getWhitespaceOnRight();
        // At least one place, so a line with nothing to justify still gets a nonzero width to
        // test.
        const double places =
            static_cast<double>(std::max<size_t>(1, naturalLine.toJustify.size()));
        // width = used + places × extra × staffInterval; for example, 4 places at 0.4 leave 1.6
        // staff intervals over. The rows show 0.4 per place is spread only with a final bar, while
        // 0.6 is not spread.
        const double width = used + places * c.extraPerPlace * measuring->staffInterval;

        auto ctxt = neumora::testing::makePreviewContext();
        auto score = layOut(*ctxt, c.body, width);
        ASSERT_EQ(score->lines.size(), 1u);
        const ChantLine& line = *score->lines[0];
        EXPECT_EQ(line.justify, c.justify);
        ChantNotationElement* last = lastOf(line);
        if (c.justify) {
            // When spread, the final bar ends exactly at the given width.
            EXPECT_NEAR(last->bounds.right(), width, eps) << "the final bar goes flush right";
        }
    }
}

// A repeat sign or the asterisk stays under its bar when the line breaks
// there; a verse text goes on to introduce the next line.
TEST(ChantLineFilling, ADoubleBarHandsAVerseTextToTheNextLineButKeepsARepeatOrAnAsterisk) {
    struct Case {
        const char16_t* text;
        bool handedOver;
    };
    for (const Case& c :
         {Case{u"Ps.", true}, Case{u"*", false}, Case{u"ij.", false}, Case{u"i.j.", false}}) {
        SCOPED_TRACE(toUtf8(c.text));
        const std::u16string body = u"(c4) Al(g)le(h)lu(g)ia(f) " + std::u16string(c.text) +
                                    u"(::) Al(g)le(h)lu(g)ia(f) (::)";
        bool found = false;
        // Tries widths 60 to 399 until the first line ends on the double bar; only that layout is
        // checked.
        for (double width = 60; width < 400 && !found; width += 1) {
            auto ctxt = neumora::testing::makePreviewContext();
            auto score = layOut(*ctxt, body, width);
            if (score->lines.size() < 2 || !dynamic_cast<DoubleBar*>(lastOf(*score->lines[0])))
                continue;
            found = true;
            SCOPED_TRACE("width " + std::to_string(width));
            const ChantNotationElement* bar = lastOf(*score->lines[0]);
            const Clef& clef = *score->lines[1]->startingClef;
            ASSERT_EQ(bar->lyrics.size(), 1u);
            // A verse text reappears as the next line's clef lyric, attached to that clef and
            // left-aligned with it. The bar keeps a copy moved far below the page, past 1e15.
            if (c.handedOver) {
                ASSERT_EQ(clef.lyrics.size(), 1u);
                EXPECT_EQ(clef.lyrics[0]->originalText, c.text);
                EXPECT_EQ(clef.lyrics[0]->notation, &clef);
                EXPECT_NEAR(clef.lyrics[0]->getLeft(), clef.bounds.x, eps);
                EXPECT_GT(bar->lyrics[0]->bounds.y, 1e15) << "the bar's own copy is hidden";
            } else {
                EXPECT_TRUE(clef.lyrics.empty());
                EXPECT_LT(bar->lyrics[0]->bounds.y, 1e3);
            }
        }
        EXPECT_TRUE(found) << "no width ends the first line with the double bar";
    }
}

TEST(ChantLineFilling, SyllablesOfOneWordMeetOrTakeAHyphen) {
    // Puncta a fixed distance apart; each character of a syllable is 8.5 wide
    // and the syllable is centred on its vowel, so the gap between two
    // syllables is the distance of the notes minus 8.5 per character between
    // the vowels. Condensing may close 0.3 of the space after the first note.
    struct Case {
        const char* name;
        double intraNeumeSpacing;
        double wordSpacingRatio; // minLyricWordSpacing / hyphenWidth
        const char16_t* word;
        bool joined;
        double hyphen;  // the connector's width when not joined (0: the default)
        double noteGap; // the second note's x minus the first's
    };
    const Case cases[] = {
        {"apart: a full hyphen", 8, 1, u"kra(g)ab(g)", false, 0, 27},
        {"overlapping: joined, the second pushed right", 8, 1, u"kras(g)tro(g)", true, 0, 34},
        {"close enough to condense: joined, the notes close up", 8, 1, u"krass(g)ab(g)", true, 0,
         25.5},
        {"narrower than a hyphen: the hyphen fills the gap", 7, 0.5, u"kras(g)ab(g)", false, 7.5,
         24.5},
        {"narrower still: the hyphen keeps the word spacing", 6.6, 0.5, u"kras(g)ab(g)", false, 6.5,
         23.5},
        {"two verses: the hyphen keeps the note spacing", 6.6, 0.5, u"kras|kras(g)ab|ab(g)", false,
         6.6, 23.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctxt = neumora::testing::makePreviewContext();
        // Note spacing and word spacing (as a fraction of the hyphen width) are set before layout,
        // so each row forces one way of meeting.
        ctxt->intraNeumeSpacing = c.intraNeumeSpacing;
        ctxt->minLyricWordSpacing = ctxt->hyphenWidth * c.wordSpacingRatio;
        // A width of 1e6 keeps both syllables on one line.
        auto score = layOut(*ctxt, u"(c4) " + std::u16string(c.word), 1e6);
        // The opening clef is not among score->notations, so only the two syllables' notations are
        // counted.
        ASSERT_EQ(score->notations.size(), 2u);
        const ChantNotationElement& first = *score->notations[0];
        const ChantNotationElement& second = *score->notations[1];
        EXPECT_NEAR(second.bounds.x - first.bounds.x, c.noteGap, eps);
        for (size_t row = 0; row < first.lyrics.size(); ++row) {
            const Lyric& a = *first.lyrics[row];
            const Lyric& b = *second.lyrics[row];
            // Joined syllables need no connector; apart ones need one.
            EXPECT_EQ(a.needsConnector, !c.joined) << "row " << row;
            if (c.joined) {
                EXPECT_NEAR(b.getLeft(), a.getRight(), eps) << "row " << row;
            } else {
                const double hyphen = c.hyphen > 0 ? c.hyphen : ctxt->hyphenWidth;
                EXPECT_NEAR(a.getConnectorWidth(), hyphen, eps) << "row " << row;
                // A hyphen resized to the gap must span it exactly; the default one only needs
                // room, so the next syllable may start later.
                if (c.hyphen > 0)
                    EXPECT_NEAR(b.getLeft(), a.getRight(), eps) << "the hyphen spans the gap";
                else
                    EXPECT_GE(b.getLeft(), a.getRight());
            }
        }
    }
}

TEST(ChantLineFilling, ALineEndingInsideAWordGetsAHyphenThatMayShrink) {
    // The first words have syllables whose text reaches far right of their note.
    const std::u16string body =
        u"(c4) Transs(g)for(h)ma(g)ti(h)o(f) In(g)stru(h)men(g)tum(f) Abst(g)rac(h)tum(g) "
        u"Glo(g)ri(h)a(g) in(f) ex(g)cel(h)sis(g) De(f)o(g) et(g) in(h) ter(g)ra(f) pax(g) "
        u"ho(h)mi(g)ni(f)bus(g) "
        u"bo(g)nae(f) vo(g)lun(h)ta(g)tis.(f) Lau(g)da(h)mus(g) te.(f) Be(g)ne(f)di(g)ci(h)mus(g) "
        u"te.(f)";
    int shrunk = 0;
    for (double width = 100; width <= 400; width += 1) {
        SCOPED_TRACE("width " + std::to_string(width));
        auto ctxt = neumora::testing::makePreviewContext();
        // With word spacing at half a hyphen, a hyphen at a line end may shrink as far as that.
        ctxt->minLyricWordSpacing = ctxt->hyphenWidth / 2;
        auto score = layOut(*ctxt, body, width);
        for (const auto& line : score->lines) {
            if (line->isLastLine()) continue;
            for (const Lyric* lyric : line->lastLyrics) {
                if (!lyric || !lyric->allowsConnector()) continue;
                EXPECT_TRUE(lyric->needsConnector);
                const double hyphen = lyric->getConnectorWidth();
                // Each end-of-line hyphen must lie between minLyricWordSpacing and the full
                // hyphenWidth.
                EXPECT_LE(hyphen, ctxt->hyphenWidth + eps);
                EXPECT_GE(hyphen, ctxt->minLyricWordSpacing - eps);
                if (hyphen < ctxt->hyphenWidth - eps) ++shrunk;
            }
        }
    }
    // At least one width must actually shrink a hyphen; otherwise the range checks above test
    // nothing.
    EXPECT_GT(shrunk, 0) << "no width made a hyphen at the end of a line shrink";
}

TEST(ChantLineFilling, TextWithoutNotesGoesToTheNextLineWithTheNotesBeforeIt) {
    // Running text switched off: text syllables stay on the staff line. A
    // short run before a bar never starts a line without the notes before
    // it; a run longer than a line is broken inside, never one syllable a line.
    const std::u16string notes =
        u"(c4) Ve(g)ni(h) te(g) al(f)le(g)lu(h)ia(g) ex(h)sul(g)te(f)mus(g) ";
    const std::u16string shortRun = notes + u"A()men.() (::) Ve(g)ni(h)te(g)";
    const std::u16string longRun =
        notes + u"Do()mi()no() ju()bi()le()mus() De()o() sa()lu()ta()ri() no()stro() (::)";
    const size_t lastNotes = 11;
    for (double width = 150; width <= 400; width += 3) {
        SCOPED_TRACE("width " + std::to_string(width));
        auto ctxt = neumora::testing::makePreviewContext();
        ctxt->useExtraTextOnly = false;
        auto score = layOut(*ctxt, shortRun, width);
        expectLinesCoverTheNotations(*score);
        EXPECT_EQ(score->notations[lastNotes + 1]->line, score->notations[lastNotes]->line);

        score = layOut(*ctxt, longRun, width);
        expectLinesCoverTheNotations(*score);
        for (const auto& line : score->lines) {
            // A line other than the last that opens without a neume must hold more than one
            // notation, so running text never gets a line per syllable.
            if (!line->isLastLine() && !line->notationAt(0)->isNeume()) {
                EXPECT_GT(line->numNotationsOnLine, 1) << "line " << line->elementIndex;
            }
        }
        // Stops at the first failing width.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(ChantLineFilling, TextThatDoesNotFitRunsOnUnderTheLine) {
    const std::u16string body =
        u"(c4) Ve(g)ni(h)te(g) Lo()rem() ip()sum() do()lor() sit() a()met() con()sec()te()tur() "
        u"a()di()pi()scing() e()lit() sed() do() eius()mod() tem()por() (::) "
        u"Ex(g)sul(h)te(g)mus(f)";
    auto ctxt = neumora::testing::makePreviewContext();
    // At width 300 the text-only run overflows the first line, which the two-line assertion and
    // extraTextOnlyIndex confirm.
    auto score = layOut(*ctxt, body, 300);
    expectLinesCoverTheNotations(*score);
    ASSERT_EQ(score->lines.size(), 2u);
    const ChantLine& line = *score->lines[0];
    ASSERT_TRUE(line.extraTextOnlyIndex.has_value());
    // Turns the score-wide index into a position on this line.
    const int first = *line.extraTextOnlyIndex - line.notationsStartIndex;
    ASSERT_GT(first, 3) << "the text that fits stays on the lyric row";
    EXPECT_EQ(line.extraTextOnlyLyricIndex, 0);
    EXPECT_EQ(score->lines[1]->notationAt(0)->lyrics[0]->originalText, u"Ex")
        << "notes with text start the next line";

    int textLines = 0;
    const Lyric* previous = nullptr;
    for (int i = first; i < line.numNotationsOnLine; ++i) {
        const ChantNotationElement* notation = line.notationAt(i);
        if (!dynamic_cast<const TextOnly*>(notation)) continue;
        const Lyric* lyric = notation->lyrics[0].get();
        EXPECT_GE(lyric->getLeft(), -eps);
        EXPECT_LE(lyric->getRight(), line.staffRight + eps);
        // lineWidth is set only on a lyric that opens a new running-text line. Every other lyric
        // must start at or after the right edge of the one before it.
        if (lyric->lineWidth) {
            ++textLines;
            // Laid from the left, then the finished line ends it at the staff's end.
            EXPECT_LE(*lyric->lineWidth, line.staffRight + eps);
            EXPECT_NEAR(lyric->getLeft(), line.staffRight - *lyric->lineWidth, eps);
        } else {
            ASSERT_NE(previous, nullptr);
            EXPECT_GE(lyric->getLeft(), previous->getRight() - eps) << toUtf8(lyric->originalText);
        }
        previous = lyric;
    }
    // The overflowing text needs at least two running-text lines.
    EXPECT_GE(textLines, 2);
}

TEST(ChantLineFilling, EachLineStartsWithTheClefInForceThere) {
    // The last line must keep four syllables: the walk back takes the clef
    // change and the notes before it to the next line.
    const std::u16string body = u"(c4) Al(g)le(h)lu(g)ia(f) ve(g)ni(h)te(g) ex(g)(c3)sul(h)te(g)";
    // 0 leaves the last line free; 4 forces the line-breaking to move notations back onto it, clef
    // change included.
    for (int keep : {0, 4}) {
        SCOPED_TRACE("kept on the last line " + std::to_string(keep));
        for (double width = 100; width <= 400; width += 3) {
            SCOPED_TRACE("width " + std::to_string(width));
            auto ctxt = neumora::testing::makePreviewContext();
            ctxt->minSyllablesLastLine = keep;
            ctxt->minNotesLastLine = keep;
            auto score = layOut(*ctxt, body, width);
            expectLinesCoverTheNotations(*score);
            for (const auto& line : score->lines) {
                // The clef in force is the score's starting clef, replaced by each clef change
                // before the line's first notation. The line's starting clef must have the same
                // staff position.
                const Clef* inForce = score->startingClef;
                for (int k = 0; k < line->notationsStartIndex; ++k)
                    if (score->notations[static_cast<size_t>(k)]->isClef())
                        inForce =
                            static_cast<const Clef*>(score->notations[static_cast<size_t>(k)]);
                ASSERT_NE(inForce, nullptr);
                EXPECT_EQ(line->startingClef->staffPosition, inForce->staffPosition)
                    << "line " << line->elementIndex;
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(ChantLineFilling, NotationsTakenBackOnALooseLineStillCondenseIntoIt) {
    // An accidental, a clivis bound to the next neume and a neume after which
    // a break is allowed: a line too loose without them takes them back, and
    // they fitted only by condensing.
    const std::u16string body =
        u"(c4) pri(ixdh'!iv)mum(h'_) *(,) re(h)gnum(h') De(h)i,(ixhg/hiHG'g) (,) et(f') ju(g)";
    for (double width = 100; width <= 300; width += 1) {
        SCOPED_TRACE("width " + std::to_string(width));
        auto ctxt = neumora::testing::makePreviewContext();
        // The drop cap is on, as in the corpus test.
        auto score = layOut(*ctxt, body, width, true);
        for (const auto& line : score->lines) {
            // Only lines that have a custos and at least two notations are checked, and a line
            // whose last notation is the custos itself is skipped.
            if (line->numNotationsOnLine < 2 || !line->custos) continue;
            const ChantNotationElement* last = lastOf(*line);
            if (last == line->custos) continue;
            // The last notation may touch, but not pass, the custos's left edge.
            EXPECT_LE(last->bounds.right(), line->custos->bounds.x + eps)
                << "line " << line->elementIndex << " runs into its custos";
        }
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(ChantLineFilling, AWordThatRunsOnPastALineOfRunningTextGetsItsHyphen) {
    // "te" begins a word that running text goes on with; running text breaks
    // words of several syllables at the end of its text lines.
    const std::u16string body =
        u"(c4) Ve(g)ni(h)te(g) ex(f)sul(g)te(h)Loremipsumdolorsitamet() con()sec()te()tur() "
        u"a()di()pi()scing() e()lit() sed() do() eius()mod() tem()por() in()ci()di()dunt() (::) "
        u"Ex(g)sul(h)te(g)mus(f)";
    auto ctxt = neumora::testing::makePreviewContext();
    auto score = layOut(*ctxt, body, 300);
    const ChantLine& line = *score->lines[0];
    ASSERT_TRUE(line.extraTextOnlyIndex.has_value());
    const int first = *line.extraTextOnlyIndex - line.notationsStartIndex;
    ASSERT_GT(first, 0);
    // The lyric just before the running text must be "te". Because its word goes on into the text,
    // it needs a hyphen.
    const Lyric* before = line.notationAt(first - 1)->lyrics[0].get();
    ASSERT_EQ(before->originalText, u"te");
    EXPECT_TRUE(before->needsConnector) << "the word goes on in the running text";

    int broken = 0;
    for (int i = first; i + 1 < line.numNotationsOnLine; ++i) {
        const Lyric* lyric = line.notationAt(i)->lyrics[0].get();
        const ChantNotationElement* next = line.notationAt(i + 1);
        // Only lyrics followed by the start of a new running-text line (lineWidth set) count, and
        // among those only ones their word continues.
        if (!dynamic_cast<const TextOnly*>(next) || !next->lyrics[0]->lineWidth) continue;
        if (!lyric->allowsConnector()) continue;
        ++broken;
        SCOPED_TRACE(toUtf8(lyric->originalText));
        EXPECT_TRUE(lyric->needsConnector);
        // Such a lyric must carry a hyphen that ends exactly at staffRight.
        EXPECT_NEAR(lyric->getRight(), line.staffRight, eps) << "the hyphen ends the text line";
    }
    // At least one text line must end inside a word, or the loop checked nothing.
    EXPECT_GT(broken, 0) << "no text line ends inside a word";
}
