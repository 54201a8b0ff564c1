/*
 * Checks how a run of GABC note tokens is grouped into neumes. NoteRun parses the tokens under the
 * default clef into owned notes and keeps raw pointers to them in parse order. It then hands the
 * notes to Gabc::createNeumesFromNotes. The table test compares each neume's class name, note
 * count, trailing space and two layout flags, and checks that every note points back to its neume
 * and that the neumes hold the notes in written order. Further tests cover oriscus direction,
 * ictus placement, above-lines texts and an empty run.
 */
#include "PreviewContext.h"

#include "gabc/Gabc.h"
#include "model/AboveLinesText.h"
#include "model/Clef.h"
#include "model/Markings.h"
#include "model/Neume.h"
#include "model/Note.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace neumora;

namespace {

// Widens each byte to one char16_t code unit, which maps ASCII text one to one; every token in
// these tests is ASCII.
std::u16string utf16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// A run written as note tokens separated by blanks, read under c4.
class NoteRun {
public:
    // operator>> splits on any whitespace, so repeated blanks make no empty tokens. Each token's
    // notes are appended to notes_, and the same GabcReading object is passed for every token. The
    // loop after parsing records each note's address so tests can still reach the notes once
    // recognize has moved notes_ away.
    explicit NoteRun(const std::string& tokens) : ctxt_(neumora::testing::makePreviewContext()) {
        auto clef = Clef::defaultClef();
        std::istringstream in(tokens);
        std::string token;
        GabcReading reading;
        while (in >> token)
            Gabc::createNoteFromData(*ctxt_, *clef, utf16(token), notes_, 0, reading);
        for (auto& note : notes_)
            order_.push_back(note.get());
    }

    // Gives the recognizer ownership of every parsed note, so each NoteRun is meant to be
    // recognized once. spaceAfter is the space requested after the whole run.
    std::vector<std::unique_ptr<Neume>> recognize(TrailingSpace spaceAfter = DefaultTrailingSpace) {
        return Gabc::createNeumesFromNotes(*ctxt_, std::move(notes_), spaceAfter);
    }
    // The notes stay reachable while the neumes that took them live.
    Note& note(size_t i) { return *order_.at(i); }
    // Addresses in parse order, compared against the notes the neumes hold to check that none is
    // lost, repeated or reordered.
    const std::vector<Note*>& order() const { return order_; }

private:
    // Declared first, so it is built before the constructor body parses with it.
    std::unique_ptr<ChantContext> ctxt_;
    // Owns the parsed notes only until recognize moves them out.
    std::vector<std::unique_ptr<Note>> notes_;
    // Stays valid after the move, because moving a vector of unique_ptr passes the pointers on
    // without moving the Note objects themselves.
    std::vector<Note*> order_;
};

// One expected neume. The defaults describe a neume followed by the ordinary space, neither kept
// with the next neume nor marked about a break before it.
struct ExpectedNeume {
    const char* kind;
    size_t notes;
    TrailingSpace space = DefaultTrailingSpace;
    bool keepWithNext = false;
    bool allowLineBreakBeforeNext = false;
};

// A neume cut out of its run before the next note.
ExpectedNeume joined(const char* kind, size_t notes) {
    // One unit of TrailingSpaceMultiple spacing, kept with the next neume, while a line break
    // between the two stays allowed.
    return {kind, notes, TrailingSpaceMultiple(1), true, true};
}
// No space at all and kept with the next neume. allowBreak is true in rows such as "go hv" and
// false in "f gw h", where the punctum is bound to the podatus after it.
ExpectedNeume tight(const char* kind, size_t notes, bool allowBreak) {
    return {kind, notes, TrailingSpace::fixed(0), true, allowBreak};
}

// spaceAfter goes to recognize. In both rows that set it, it appears on the last neume together
// with keepWithNext set to true.
struct RecognitionCase {
    const char* run;
    std::vector<ExpectedNeume> neumes;
    TrailingSpace spaceAfter = DefaultTrailingSpace;
};

// Renders the space as its form's enum number, a slash, then its value, so a failed equality
// prints comparable numbers.
std::string describe(const TrailingSpace& space) {
    std::ostringstream out;
    out << static_cast<int>(space.form) << "/" << space.value;
    return out.str();
}

} // namespace

TEST(NeumeRecognizer, RecognitionTable) {
    // Each row gives a run and its expected neumes from left to right. A run that does not form
    // one neume splits, and every part but the last carries joined or tight spacing. For example,
    // "g g g g" gives two Distropha instead of one four-note neume. "hv hv hv hv" gives a Trivirga
    // and then a Virga, both with default spacing.
    const RecognitionCase cases[] = {
        {"g", {{"Punctum", 1}}},
        {"g h", {{"Podatus", 2}}},
        {"h g", {{"Clivis", 2}}},
        {"g m", {{"Podatus", 2}}},
        {"m g", {joined("Punctum", 1), {"Punctum", 1}}},
        {"g g", {{"Distropha", 2}}},
        {"g g g", {{"Tristropha", 3}}},
        {"g g g g", {joined("Distropha", 2), {"Distropha", 2}}},
        {"g g h", {joined("Apostropha", 1), {"Podatus", 2}}},
        {"g. g", {joined("Punctum", 1), {"Punctum", 1}}},
        {"f g h", {{"Scandicus", 3}}},
        {"f g e", {{"Torculus", 3}}},
        {"f h g", {{"Torculus", 3}}},
        {"h g h", {{"Porrectus", 3}}},
        {"h g i h", {{"PorrectusFlexus", 4}}},
        {"h g f e", {joined("Clivis", 2), {"Clivis", 2}}},
        {"f h g h", {{"TorculusResupinus", 4}}},
        {"f h g h g", {{"TorculusResupinusFlexus", 5}}},
        {"f h g h g f", {{"TorculusResupinusFlexus", 5}, {"Punctum", 1}}},
        {"f h G F", {{"PesSubpunctis", 4}}},
        {"f h g F", {joined("Torculus", 3), {"PunctaInclinata", 1}}},
        {"hv G F", {{"Climacus", 3}}},
        {"f g hv G F", {joined("Podatus", 2), {"Climacus", 3}}},
        {"hv hv", {{"Bivirga", 2}}},
        {"hv hv hv", {{"Trivirga", 3}}},
        {"hv hv hv hv", {{"Trivirga", 3}, {"Virga", 1}}},
        {"gs gs", {{"Distropha", 2}}},
        {"gs gs gs", {{"Tristropha", 3}}},
        {"gs gs h", {joined("Apostropha", 1), joined("Apostropha", 1), {"Punctum", 1}}},
        {"go h", {{"PesQuassus", 2}}},
        {"go", {{"Oriscus", 1}}},
        {"ho g", {{"Clivis", 2}}},
        {"go gv", {joined("Oriscus", 1), {"Virga", 1}}},
        {"go hv", {tight("Oriscus", 1, true), {"Virga", 1}}},
        {"gw h", {{"Podatus", 2}}},
        {"f gw h", {tight("Punctum", 1, false), {"Podatus", 2}}},
        {"g~ h", {tight("Punctum", 1, true), {"Punctum", 1}}},
        {"g~ f", {joined("Punctum", 1), {"Punctum", 1}}},
        {"gr", {{"Punctum", 1}}},
        {"g hr", {{"Podatus", 2}}},
        {"gr h", {{"Punctum", 1}, {"Punctum", 1}}},
        {"g F E", {joined("Punctum", 1), {"PunctaInclinata", 2}}},
        {"G F E", {{"PunctaInclinata", 3}}},
        {"F G h", {joined("PunctaInclinata", 2), {"Punctum", 1}}},
        {"g hv", {tight("Punctum", 1, true), {"Virga", 1}}},
        {"gv h", {joined("Virga", 1), {"Punctum", 1}}},
        {"g. hv", {tight("Punctum", 1, true), {"Virga", 1}}},
        {"f. gv", {joined("Punctum", 1), {"Virga", 1}}},
        {"e. fv", {tight("Punctum", 1, true), {"Virga", 1}}},
        {"d. ev", {joined("Punctum", 1), {"Virga", 1}}},
        {"f g h f", {{"ScandicusFlexus", 4}}},
        {"f g h f e", {joined("ScandicusFlexus", 4), {"Punctum", 1}}},
        {"f h h", {joined("Podatus", 2), {"Punctum", 1}}},
        {"f g h h", {joined("Scandicus", 3), {"Punctum", 1}}},
        {"h g i j", {joined("Porrectus", 3), {"Punctum", 1}}},
        {"f l g h", {joined("Torculus", 3), {"Punctum", 1}}},
        {"f l h i", {{"TorculusResupinus", 4}}},
        {"hv h", {joined("Virga", 1), {"Punctum", 1}}},
        {"hv hv h", {joined("Bivirga", 2), {"Punctum", 1}}},
        {"f h G F g", {joined("PesSubpunctis", 4), {"Punctum", 1}}},
        {"hv G h", {joined("Climacus", 2), {"Punctum", 1}}},
        {"g", {{"Punctum", 1, TrailingSpaceMultiple(1), true}}, TrailingSpaceMultiple(1)},
        {"f g e d",
         {joined("Torculus", 3), {"Punctum", 1, TrailingSpace::fixed(0), true}},
         TrailingSpace::fixed(0)},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        NoteRun run(c.run);
        auto neumes = run.recognize(c.spaceAfter);
        // ASSERT returns from the whole test on a count mismatch, so c.neumes[i] below is never
        // indexed out of range; later rows are then not checked.
        ASSERT_EQ(neumes.size(), c.neumes.size());

        // Gathers the notes of all neumes in neume order for the final comparison.
        std::vector<Note*> seen;
        for (size_t i = 0; i < neumes.size(); ++i) {
            SCOPED_TRACE(i);
            const Neume& neume = *neumes[i];
            const ExpectedNeume& expected = c.neumes[i];
            EXPECT_STREQ(neume.className(), expected.kind);
            EXPECT_EQ(neume.notes.size(), expected.notes);
            // describe only formats the failure message; equality is TrailingSpace's own
            // operator==.
            EXPECT_EQ(neume.trailingSpace, expected.space)
                << describe(neume.trailingSpace) << " vs " << describe(expected.space);
            EXPECT_EQ(neume.keepWithNext, expected.keepWithNext);
            EXPECT_EQ(neume.allowLineBreakBeforeNext, expected.allowLineBreakBeforeNext);
            for (const auto& note : neume.notes) {
                // Each note must name the neume that now owns it.
                EXPECT_EQ(note->neume, &neume);
                seen.push_back(note.get());
            }
        }
        // Equal vectors show that the neumes together hold every parsed note once, in the order it
        // was written.
        EXPECT_EQ(seen, run.order());
    }
}

// The returned neumes are kept in named variables because they now own the notes that note(0)
// reads. Both runs begin with the same "o" shape, yet they get opposite modifiers depending on
// whether the next note rises or falls.
TEST(NeumeRecognizer, OriscusTakesTheDirectionOfItsNeume) {
    NoteRun rising("go h");
    auto pesQuassus = rising.recognize();
    EXPECT_TRUE(rising.note(0).hasModifier(NoteShapeModifiers::Ascending));
    EXPECT_FALSE(rising.note(0).hasModifier(NoteShapeModifiers::Descending));

    NoteRun falling("ho g");
    auto clivis = falling.recognize();
    EXPECT_TRUE(falling.note(0).hasModifier(NoteShapeModifiers::Descending));
    EXPECT_FALSE(falling.note(0).hasModifier(NoteShapeModifiers::Ascending));
}

// Where an ictus goes depends on the note's place in its neume. In the podatus "g'0 h'0" the lower
// note's ictus is placed below and the upper note's above, while in the clivis "m'0 g'0" it is the
// other way round.
TEST(NeumeRecognizer, IctusPositionsFollowTheNeume) {
    using Hint = MarkingPositionHint;
    struct Case {
        const char* run;
        std::vector<std::optional<Hint>> hints; // absent: the note has no ictus
    };
    const Case cases[] = {
        {"g'0 h'0", {Hint::Below, Hint::Above}},
        {"h'0 g", {Hint::Above, std::nullopt}},
        {"m'0 g'0", {Hint::Above, Hint::Below}},
        {"f'0 g'0 h'0", {Hint::Below, Hint::Below, Hint::Above}},
        {"h'0 g'0 h'0", {Hint::Above, Hint::Below, Hint::Above}},
        {"f'0 h'0 g'0 h'0", {Hint::Below, Hint::Above, Hint::Below, Hint::Above}},
        {"g'1 g'0", {Hint::Above, Hint::Below}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        NoteRun run(c.run);
        auto neumes = run.recognize();
        // run.note uses at(), so a row listing more hints than the run has notes throws instead of
        // reading past the end.
        for (size_t i = 0; i < c.hints.size(); ++i) {
            SCOPED_TRACE(i);
            const Note& note = run.note(i);
            // Returning on a mismatch means *c.hints[i] below is only reached when the optional
            // holds a value.
            ASSERT_EQ(note.marks().ictus != nullptr, c.hints[i].has_value());
            if (note.marks().ictus) {
                EXPECT_EQ(note.marks().ictus->positionHint, *c.hints[i]);
            }
        }
    }
}

// "hv" does not join the scandicus "f g h", so the run gives two neumes. Each neume lists the
// above-lines texts of its own notes in note order, and the note without [alt:...] adds nothing,
// so the second text gets alIndex 1.
TEST(NeumeRecognizer, AboveLinesTextsOfNotesAreListedOnTheirNeume) {
    NoteRun run("f[alt:one] g h[alt:two] hv[alt:three]");
    auto neumes = run.recognize();
    ASSERT_EQ(neumes.size(), 2u); // scandicus, then a virga
    ASSERT_EQ(neumes[0]->texts().alText.size(), 2u);
    EXPECT_EQ(neumes[0]->texts().alText[0], run.note(0).marks().alText);
    EXPECT_EQ(neumes[0]->texts().alText[1], run.note(2).marks().alText);
    EXPECT_EQ(neumes[0]->texts().alText[0]->notation, neumes[0].get());
    EXPECT_EQ(neumes[0]->texts().alText[1]->alIndex, 1);
    ASSERT_EQ(neumes[1]->texts().alText.size(), 1u);
    EXPECT_EQ(neumes[1]->texts().alText[0]->text, u"three");
}

TEST(NeumeRecognizer, AnEmptyRunGivesNoNeume) {
    auto ctxt = neumora::testing::makePreviewContext();
    // No notes give no neumes even when a non-default trailing space is requested, since there is
    // no last neume to carry it.
    EXPECT_TRUE(Gabc::createNeumesFromNotes(*ctxt, {}, TrailingSpaceMultiple(2)).empty());
}
