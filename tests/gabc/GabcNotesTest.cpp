/*
 * Checks how single gabc note tokens become notes: pitch letters to staff positions and to pitches
 * under a clef, shape and liquescence letters, accents, step changes, repeated strophae and
 * virgae, episemata, morae, ictus marks, bracketed instructions and braces. NoteReading splits a
 * string on whitespace and passes each token to Gabc::createNoteFromData. All tokens share one
 * context, one GabcReading and one note vector, so a later token can attach marks to earlier
 * notes, and a brace left waiting by one note is closed by a later one. Brace instructions are
 * also applied directly, through Gabc::processInstructionForNote, to a note already read.
 */
#include "PreviewContext.h"

#include "gabc/Gabc.h"
#include "model/AboveLinesText.h"
#include "model/Accidental.h"
#include "model/ChoralSign.h"
#include "model/Clef.h"
#include "model/DoClef.h"
#include "model/Markings.h"
#include "model/Note.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace neumora;

namespace {

// Widens each byte to one char16_t, which reads correctly only for ASCII; every token in this file
// is ASCII.
std::u16string utf16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Note tokens read one after another into one list of pending notes, under
// c4 unless a clef is given.
class NoteReading {
public:
    // An empty string reads nothing. Several tests use this to start with an empty note list and
    // then call read() with their own clef or source index.
    explicit NoteReading(const std::string& tokens, Clef* clef = nullptr)
        : ctxt(neumora::testing::makePreviewContext()), defaultClef(Clef::defaultClef()) {
        std::istringstream in(tokens);
        std::string token;
        while (in >> token)
            read(token, clef);
    }

    // A null clef falls back to defaultClef. With the default sourceIndex of 10, each note reports
    // 10 plus its offset in the token, so the third stropha of "gsss" reports 13.
    void read(const std::string& token, Clef* clef = nullptr, int sourceIndex = 10) {
        Gabc::createNoteFromData(*ctxt, clef ? *clef : *defaultClef, utf16(token), notes,
                                 sourceIndex, reading);
    }
    // at() throws on an index past the end, so a token that yields too few notes fails the test
    // rather than reading outside the vector.
    Note& note(size_t i) { return *notes.at(i); }
    Note& last() { return *notes.back(); }

    // Owned here and passed to every createNoteFromData call, and also to the direct instruction
    // calls in the brace tests.
    std::unique_ptr<ChantContext> ctxt;
    std::unique_ptr<Clef> defaultClef;
    // Holds state that outlasts one token, such as pendingBraceEnd; the brace tests inspect it
    // after reading.
    GabcReading reading;
    // A token may append one note, several notes (repeated s or v) or none (no pitch letter), so
    // indexes here need not match token indexes.
    std::vector<std::unique_ptr<Note>> notes;
};

} // namespace

// Positions are linear, with g at 0 and each letter one step from its neighbours: a is six below
// and m six above. Upper case gives the same position as lower case.
TEST(GabcNotes, HeightOfEachPitchLetter) {
    const std::pair<char16_t, int> cases[] = {{u'a', -6}, {u'c', -4}, {u'g', 0}, {u'j', 3},
                                              {u'm', 6},  {u'A', -6}, {u'G', 0}, {u'M', 6}};
    for (auto [letter, position] : cases)
        EXPECT_EQ(Gabc::gabcHeightToCantilexHeight(letter), position) << char(letter);
}

// The clef changes the pitch a letter gives, not its staff position. Under c4, j lies three
// positions above g and gives 24 against g's 19. The flat on cb3's clef turns g from So into Te
// and gives 22.
TEST(GabcNotes, PitchOfALetterFollowsTheClefAndItsAccidental) {
    DoClef c4(3, 2);
    EXPECT_EQ(Gabc::gabcHeightToCantilexPitch(c4, u'j').toInt(), 24);
    EXPECT_EQ(Gabc::gabcHeightToCantilexPitch(c4, u'g').toInt(), 19);
    EXPECT_EQ(Gabc::gabcHeightToCantilexPitch(c4, u'I').step, Step::Ti);

    DoClef cb3(1, 2, std::make_shared<Accidental>(0, AccidentalType::Flat));
    EXPECT_EQ(Gabc::gabcHeightToCantilexPitch(cb3, u'g').step, Step::Te);
    EXPECT_EQ(Gabc::gabcHeightToCantilexPitch(cb3, u'g').toInt(), 22);
}

// Each token is read alone under the default clef and must yield exactly one note. Order matters:
// in "go~" the tilde follows the o and gives Large, while in "g~o" it precedes it and gives Small.
// A leading "-" adds InitioDebilis and combines with Small. "hW+3" shows that these extra letters
// leave a plain note.
TEST(GabcNotes, ShapesModifiersAndLiquescence) {
    using S = NoteShape;
    using M = NoteShapeModifiers;
    using L = LiquescentType;
    struct Case {
        const char* token;
        int position;
        S shape;
        M modifiers;
        L liquescent;
    };
    const Case cases[] = {
        {"g", 0, S::Default, M::None, L::None},
        {"G", 0, S::Inclinatum, M::None, L::None},
        {"G~", 0, S::Inclinatum, M::None, L::Small},
        {"go~", 0, S::Oriscus, M::None, L::Large},
        {"g~o", 0, S::Oriscus, M::None, L::Small},
        {"-f", -1, S::Default, M::None, L::InitioDebilis},
        {"-f~", -1, S::Default, M::None, L::InitioDebilis | L::Small},
        {"hv", 1, S::Virga, M::None, L::None},
        {"hV", 1, S::Virga, M::Reverse, L::None},
        {"hw", 1, S::Quilisma, M::None, L::None},
        {"hs", 1, S::Stropha, M::None, L::None},
        {"ho<", 1, S::Oriscus, M::Ascending, L::None},
        {"ho>", 1, S::Oriscus, M::Descending, L::None},
        {"hO", 1, S::Oriscus, M::Stemmed, L::None},
        {"hO<", 1, S::Oriscus, M::Stemmed | M::Ascending, L::None},
        {"hr", 1, S::Default, M::Cavum, L::None},
        {"hR", 1, S::Default, M::Linea, L::None},
        {"hr0", 1, S::Default, M::Cavum | M::Linea, L::None},
        {"h<", 1, S::Default, M::None, L::Ascending},
        {"h>", 1, S::Default, M::None, L::Descending},
        {"h~>", 1, S::Default, M::None, L::SmallDescending},
        {"hW+3", 1, S::Default, M::None, L::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        NoteReading reading(c.token);
        ASSERT_EQ(reading.notes.size(), 1u);
        const Note& note = reading.note(0);
        EXPECT_EQ(note.staffPosition, c.position);
        EXPECT_EQ(note.shape, c.shape);
        EXPECT_EQ(note.shapeModifiers, c.modifiers);
        EXPECT_EQ(note.liquescent, c.liquescent);
        // The note keeps the whole token as its source, prefix and suffixes included, not just the
        // pitch letter.
        EXPECT_EQ(note.sourceGabc, utf16(c.token));
        EXPECT_EQ(note.sourceIndex, 10);
        ASSERT_TRUE(note.pitch.has_value());
        // Whatever the shape or liquescence, the pitch comes from the default clef at the note's
        // staff position.
        EXPECT_EQ(note.pitch->toInt(),
                  reading.defaultClef->staffPositionToPitch(c.position).toInt());
    }
}

// A digit after r selects an accent glyph and sets no Cavum modifier. When r appears twice the
// later one wins, so "gr2r4" ends as Semicircle and not GraveAccent.
TEST(GabcNotes, AccentsAfterR) {
    const std::pair<const char*, GlyphCode> cases[] = {
        {"gr1", GlyphCode::AcuteAccent},
        {"gr2", GlyphCode::GraveAccent},
        {"gr3", GlyphCode::Circle},
        {"gr4", GlyphCode::Semicircle},
        {"gr5", GlyphCode::ReversedSemicircle},
        {"gr2r4", GlyphCode::Semicircle},
    };
    for (auto [token, code] : cases) {
        SCOPED_TRACE(token);
        NoteReading reading(token);
        const Note& note = reading.note(0);
        ASSERT_TRUE(note.marks().accent);
        EXPECT_EQ(note.marks().accent->glyphCode, code);
        // The accent points back at the note that holds it.
        EXPECT_EQ(note.marks().accent->note, &note);
        EXPECT_EQ(note.shapeModifiers, NoteShapeModifiers::None);
    }
}

TEST(GabcNotes, StepChangesAfterTheLetter) {
    // The flat sits at position 2, which is where i lies (g 0, h 1, i 2), so a plain i reads Te
    // under this clef.
    DoClef flatOnI(3, 2, std::make_shared<Accidental>(2, AccidentalType::Flat));
    struct Case {
        const char* token;
        bool flatClef;
        int step;
    };
    // x and # after the letter change its step and y cancels them: "ivx" is Te, "fv#" is Fu,
    // "fv#y" is Fa again. Under the flat clef, y restores Ti, while # leaves the clef's Te.
    const Case cases[] = {
        {"ivx", false, Step::Te},  {"evx", false, Step::Me},  {"gvx", false, Step::So},
        {"iv#", false, Step::Ti},  {"fv#", false, Step::Fu},  {"cv#", false, Step::Du},
        {"fv#y", false, Step::Fa}, {"cv#y", false, Step::Do}, {"evxy", false, Step::Mi},
        {"iv", true, Step::Te},    {"ivy", true, Step::Ti},   {"iv#", true, Step::Te},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // Starts empty and reads the case token alone, so the clef can differ from case to case.
        NoteReading reading("", nullptr);
        reading.read(c.token, c.flatClef ? &flatOnI : nullptr);
        ASSERT_TRUE(reading.last().pitch);
        EXPECT_EQ(reading.last().pitch->step, c.step);
    }
}

// Each extra s or v after the first repeats the note at the same pitch: "gsss" gives three
// strophae and "gvv" two virgae. A mixed pair such as "gsv" or "gvs" gives one note shaped by the
// last letter.
TEST(GabcNotes, RepeatedStrophaeAndVirgae) {
    struct Case {
        const char* token;
        size_t notes;
        NoteShape shape;
    };
    const Case cases[] = {
        {"gsss", 3, NoteShape::Stropha}, {"gvv", 2, NoteShape::Virga},
        {"gvvv", 3, NoteShape::Virga},   {"gsv", 1, NoteShape::Virga},
        {"gvs", 1, NoteShape::Stropha},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // A preceding f puts the repeated notes at indexes 1 to n, so the expected count adds one
        // for it.
        NoteReading reading("f");
        reading.read(c.token, nullptr, 20);
        ASSERT_EQ(reading.notes.size(), c.notes + 1);
        for (size_t i = 1; i <= c.notes; ++i) {
            SCOPED_TRACE(i);
            const Note& note = reading.note(i);
            EXPECT_EQ(note.shape, c.shape);
            EXPECT_EQ(note.staffPosition, 0);
            EXPECT_EQ(note.pitch->step, Step::So);
        }
    }

    // The first note keeps the whole token and index 10. Each repeat keeps only its own letter and
    // that letter's index: 10 + 2 and 10 + 3.
    NoteReading strophae("gsss");
    EXPECT_EQ(strophae.note(0).sourceGabc, u"gsss");
    EXPECT_EQ(strophae.note(0).sourceIndex, 10);
    EXPECT_EQ(strophae.note(1).sourceGabc, u"s");
    EXPECT_EQ(strophae.note(1).sourceIndex, 12);
    EXPECT_EQ(strophae.note(2).sourceIndex, 13);

    // Positions in the source count a leading "-" too.
    NoteReading debilis("-gss[cs:t]");
    // In "-gss" the repeat "s" sits at offset 3, giving 13. The choral sign attaches to that last
    // note, and its index 15 is offset 5, the first character inside the brackets.
    EXPECT_EQ(debilis.note(1).sourceIndex, 13);
    ASSERT_TRUE(debilis.note(1).marks().choralSign);
    EXPECT_EQ(debilis.note(1).marks().choralSign->sourceIndex, 15);
}

// In "-i~ss'x" the x at the end changes the step of both notes to Te. The "-" and the tilde stay
// on the first note, and the ictus goes only to the second.
TEST(GabcNotes, RepeatedNotesShareLaterStepChangesAndStartBare) {
    NoteReading reading("-i~ss'x");
    ASSERT_EQ(reading.notes.size(), 2u);
    const Note& first = reading.note(0);
    const Note& second = reading.note(1);
    EXPECT_EQ(first.pitch->step, Step::Te);
    EXPECT_EQ(second.pitch->step, Step::Te);
    EXPECT_EQ(first.liquescent, LiquescentType::InitioDebilis | LiquescentType::Small);
    EXPECT_EQ(second.liquescent, LiquescentType::None);
    EXPECT_FALSE(first.marks().ictus);
    ASSERT_TRUE(second.marks().ictus);
    EXPECT_EQ(second.marks().ictus->note, &second);
}

// Each extra underscore reaches back one note: "f g__" puts one episema on f and one on g, and a
// third underscore beyond the available notes is dropped. A digit between underscores can keep
// both on the same note: "f g_3_" and "f g_13_" leave f bare, while "f g_1_" and "f g_03_" give f
// one. After strophae, each underscore goes to the letter it follows, as in "f gs_s_".
TEST(GabcNotes, EpisemaTargets) {
    struct Case {
        const char* tokens;            // the last token carries the underscores
        std::vector<size_t> episemata; // per note read
    };
    const Case cases[] = {
        {"g_", {1}},
        {"g__", {2}},
        {"f g__", {1, 1}},
        {"f g___", {1, 1}},
        {"e f g___", {1, 1, 1}},
        {"g_3_", {2}},
        {"f g_3_", {0, 2}},
        {"f g_30_", {0, 2}},
        {"f g_13_", {0, 2}},
        {"f g_03_", {1, 1}},
        {"f g_1_", {1, 1}},
        {"f g_3__", {1, 2}},
        {"gss_", {0, 1}},
        {"gss__", {1, 1}},
        {"gsss__", {0, 1, 1}},
        {"f gss___", {1, 1, 1}},
        {"f gs_s_", {0, 1, 1}},
        {"f gs_3s_", {0, 1, 1}},
        {"e f g_ h_", {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tokens);
        NoteReading reading(c.tokens);
        ASSERT_EQ(reading.notes.size(), c.episemata.size());
        for (size_t i = 0; i < c.episemata.size(); ++i) {
            SCOPED_TRACE(i);
            const Note& note = reading.note(i);
            EXPECT_EQ(note.marks().episemata.size(), c.episemata[i]);
            // Each episema points back at the note whose mark list holds it.
            for (const auto& episema : note.marks().episemata)
                EXPECT_EQ(episema->note, &note);
        }
    }
}

// In the tested digits, 0 and 1 set below and above, 2 marks the episema terminating, and 3, 4 and
// 5 set left, centre and right alignment. A run of digits combines them: "g_052" is below, right
// and terminating.
TEST(GabcNotes, EpisemaDigits) {
    using H = MarkingPositionHint;
    using A = HorizontalEpisemaAlignment;
    struct Case {
        const char* token;
        H position;
        A alignment;
        bool terminating;
    };
    const Case cases[] = {
        {"g_", H::Default, A::Default, false}, {"g_0", H::Below, A::Default, false},
        {"g_1", H::Above, A::Default, false},  {"g_2", H::Default, A::Default, true},
        {"g_3", H::Default, A::Left, false},   {"g_4", H::Default, A::Center, false},
        {"g_5", H::Default, A::Right, false},  {"g_052", H::Below, A::Right, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        NoteReading reading(c.token);
        ASSERT_EQ(reading.notes.size(), 1u);
        ASSERT_EQ(reading.note(0).marks().episemata.size(), 1u);
        const HorizontalEpisema& episema = *reading.note(0).marks().episemata[0];
        EXPECT_EQ(episema.positionHint, c.position);
        EXPECT_EQ(episema.alignment, c.alignment);
        EXPECT_EQ(episema.terminating, c.terminating);
    }
}

// The second dot of "g.." is held by g but targets the previous note: in "f g.." the list is [f,
// g] while f's own list stays empty. With no earlier note both dots target g.
TEST(GabcNotes, Morae) {
    using H = MarkingPositionHint;
    {
        NoteReading reading("f g..");
        const Note& f = reading.note(0);
        const Note& g = reading.note(1);
        EXPECT_TRUE(f.marks().morae.empty());
        ASSERT_EQ(g.marks().morae.size(), 2u);
        EXPECT_EQ(g.marks().morae[0]->note, &f);
        EXPECT_EQ(g.marks().morae[1]->note, &g);
    }
    {
        NoteReading reading("g..");
        const Note& g = reading.note(0);
        ASSERT_EQ(g.marks().morae.size(), 2u);
        EXPECT_EQ(g.marks().morae[0]->note, &g);
        EXPECT_EQ(g.marks().morae[1]->note, &g);
    }
    const std::pair<const char*, H> hints[] = {
        {"g.", H::Default}, {"g.1", H::Above}, {"g.0", H::Below}, {"g.2", H::Default}};
    for (auto [token, hint] : hints) {
        SCOPED_TRACE(token);
        NoteReading reading(token);
        ASSERT_EQ(reading.note(0).marks().morae.size(), 1u);
        EXPECT_EQ(reading.note(0).marks().morae[0]->positionHint, hint);
    }
}

TEST(GabcNotes, IctusHints) {
    using H = MarkingPositionHint;
    // A virga before the ictus makes it default to above, while "g'v" keeps the default. In "g'1'"
    // a second bare ictus replaces the first, so its hint is the default again.
    const std::pair<const char*, H> cases[] = {
        {"g'", H::Default}, {"g'1", H::Above},   {"g'0", H::Below},
        {"gv'", H::Above},  {"g'v", H::Default}, {"g'1'", H::Default},
    };
    for (auto [token, hint] : cases) {
        SCOPED_TRACE(token);
        NoteReading reading(token);
        const Note& note = reading.note(0);
        ASSERT_TRUE(note.marks().ictus);
        EXPECT_EQ(note.marks().ictus->positionHint, hint);
        EXPECT_EQ(note.marks().ictus->note, &note);
    }
}

TEST(GabcNotes, ChoralSignsAndAboveLinesTexts) {
    NoteReading reading("g[cs:t]");
    const Note& g = reading.note(0);
    ASSERT_TRUE(g.marks().choralSign);
    EXPECT_EQ(g.marks().choralSign->text, u"t");
    EXPECT_EQ(g.marks().choralSign->note, &g);
    // The index 12 is offset 2 in "g[cs:t]", the first character after "[". The same holds for
    // alt, where 13 is offset 3 in "hv[alt:Cantor]".
    EXPECT_EQ(g.marks().choralSign->sourceIndex, 12);
    EXPECT_FALSE(g.marks().alText);

    NoteReading alt("hv[alt:Cantor]");
    const Note& h = alt.note(0);
    ASSERT_TRUE(h.marks().alText);
    EXPECT_EQ(h.marks().alText->text, u"Cantor");
    EXPECT_EQ(h.marks().alText->sourceIndex, 13);

    // The ignored forms are an unknown key, empty brackets, an upper-case key, an empty key, a key
    // led by a digit, and a brace instruction with no terminator. None of them adds a mark, and
    // nothing inside the brackets is read as a shape letter.
    const char* ignored[] = {"g[foo]", "g[]", "g[CS:t]", "g[:t]", "g[1cs:t]", "g[ob:1]"};
    for (const char* token : ignored) {
        SCOPED_TRACE(token);
        NoteReading other(token);
        ASSERT_EQ(other.notes.size(), 1u);
        const Note& note = other.note(0);
        EXPECT_FALSE(note.marks().choralSign);
        EXPECT_FALSE(note.marks().alText);
        EXPECT_FALSE(note.marks().braceStart);
        EXPECT_FALSE(note.marks().braceEnd);
        EXPECT_EQ(note.shape, NoteShape::Default);
    }

    // A bracket left open still gives an above-lines text, running to the end of the token.
    NoteReading unclosed("g[alt:open");
    ASSERT_TRUE(unclosed.note(0).marks().alText);
    EXPECT_EQ(unclosed.note(0).marks().alText->text, u"open");
}

TEST(GabcNotes, BraceInstructions) {
    using Shape = BraceShape;
    using At = BraceAttachment;
    struct Case {
        const char* instruction;
        bool start; // otherwise an end
        bool above;
        Shape shape;
        At attachment;
        bool automatic;
    };
    // In these cases the first letter gives above (o) or below (u), and b, cb and cba give the
    // shape. The digit gives the attachment: 1 is Left and 0 is Right. A length in mm, with
    // digits, makes the point automatic. Text before the key and after the brace is tolerated, as
    // "xyz:ob:0{tail" shows.
    const Case cases[] = {
        {"ob:1{", true, true, Shape::RoundBrace, At::Left, false},
        {"ocba:0}", false, true, Shape::AccentedCurlyBrace, At::Right, false},
        {"ucb:1;6mm", true, false, Shape::CurlyBrace, At::Left, true},
        {"ub:0;mm", false, false, Shape::RoundBrace, At::Right, false},
        {"ocb:1;.5mm", true, true, Shape::CurlyBrace, At::Left, true},
        {"ob:1;12.25mm", true, true, Shape::RoundBrace, At::Left, true},
        {"xyz:ob:0{tail", true, true, Shape::RoundBrace, At::Right, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instruction);
        NoteReading reading("g");
        Note& note = reading.note(0);
        // The instruction is applied to a note already read, with source index 2, outside
        // createNoteFromData.
        Gabc::processInstructionForNote(*reading.ctxt, note, utf16(c.instruction), 2,
                                        reading.reading);
        const BracePoint* point =
            c.start ? note.marks().braceStart.get() : note.marks().braceEnd.get();
        ASSERT_TRUE(point);
        EXPECT_EQ(c.start ? note.marks().braceEnd.get() : note.marks().braceStart.get(), nullptr);
        EXPECT_EQ(point->note, &note);
        EXPECT_EQ(point->isAbove, c.above);
        EXPECT_EQ(point->shape, c.shape);
        EXPECT_EQ(point->attachment, c.attachment);
        EXPECT_EQ(point->automatic, c.automatic);
        // A waiting brace end is recorded exactly when the point is automatic; "ub:0;mm", which
        // has no digits, records none.
        EXPECT_EQ(reading.reading.pendingBraceEnd.has_value(), c.automatic);
    }

    // Rejected cases: a digit other than 0 or 1, no brace character or length, a length ending in
    // a bare dot, a unit other than mm, an unknown first letter, a missing colon, and an unknown
    // shape.
    const char* notBraces[] = {"ob:2{", "ob:1", "ob:1;6.mm", "ob:1;6cm", "ab:1{", "ob1{", "oc:1{"};
    for (const char* instruction : notBraces) {
        SCOPED_TRACE(instruction);
        NoteReading reading("g");
        Gabc::processInstructionForNote(*reading.ctxt, reading.note(0), utf16(instruction), 2,
                                        reading.reading);
        EXPECT_FALSE(reading.note(0).marks().braceStart);
        EXPECT_FALSE(reading.note(0).marks().braceEnd);
        EXPECT_FALSE(reading.reading.pendingBraceEnd);
    }
}

TEST(GabcNotes, ABraceWithALengthIsEndedByTheNextNote) {
    // The automatic start on f is closed by g, the very next note. The end copies the side and
    // shape, takes a Right attachment and clears the waiting state, so h receives nothing.
    NoteReading reading("f[ocb:1;6mm] g h");
    const Note& f = reading.note(0);
    const Note& g = reading.note(1);
    ASSERT_TRUE(f.marks().braceStart);
    EXPECT_TRUE(f.marks().braceStart->automatic);
    EXPECT_FALSE(f.marks().braceEnd);
    ASSERT_TRUE(g.marks().braceEnd);
    EXPECT_TRUE(g.marks().braceEnd->automatic);
    EXPECT_TRUE(g.marks().braceEnd->isAbove);
    EXPECT_EQ(g.marks().braceEnd->shape, BraceShape::CurlyBrace);
    EXPECT_EQ(g.marks().braceEnd->attachment, BraceAttachment::Right);
    EXPECT_EQ(g.marks().braceEnd->note, &g);
    EXPECT_FALSE(reading.note(2).marks().braceEnd);
    EXPECT_FALSE(reading.reading.pendingBraceEnd);
}

TEST(GabcNotes, WhatKeepsAnAutomaticBraceOpen) {
    // A note with a brace of its own, or one whose last command alters its
    // step, leaves the brace to the note after it.
    const char* cases[] = {"f[ub:0;3mm] g[ob:1{] h", "f[ub:0;3mm] g[ob:1}] h", "f[ub:0;3mm] gvx h",
                           "f[ub:0;3mm] gv# h"};
    for (const char* tokens : cases) {
        SCOPED_TRACE(tokens);
        NoteReading reading(tokens);
        // In every case the automatic end lands on h and carries the start's below side,
        // RoundBrace shape and Left attachment.
        const Note& h = reading.note(2);
        ASSERT_TRUE(h.marks().braceEnd);
        EXPECT_TRUE(h.marks().braceEnd->automatic);
        EXPECT_FALSE(h.marks().braceEnd->isAbove);
        EXPECT_EQ(h.marks().braceEnd->shape, BraceShape::RoundBrace);
        EXPECT_EQ(h.marks().braceEnd->attachment, BraceAttachment::Left);
        // g may carry an end of its own, as in the second case, but never the automatic one.
        EXPECT_FALSE(reading.note(1).marks().braceEnd &&
                     reading.note(1).marks().braceEnd->automatic);
    }
}

TEST(GabcNotes, AWaitingBraceOutlivesTheStartItWasWrittenWith) {
    // The second instruction replaces f's brace start; g still ends the
    // brace that the first one began.
    NoteReading reading("f[ub:0;3mm][ocb:1{] g");
    ASSERT_TRUE(reading.note(0).marks().braceStart);
    // The second instruction has replaced f's start with a non-automatic one.
    EXPECT_FALSE(reading.note(0).marks().braceStart->automatic);
    const Note& g = reading.note(1);
    ASSERT_TRUE(g.marks().braceEnd);
    EXPECT_TRUE(g.marks().braceEnd->automatic);
    // The side, shape and attachment match the first instruction ("ub:0;3mm"), not the "ocb" start
    // that now sits on f.
    EXPECT_FALSE(g.marks().braceEnd->isAbove);
    EXPECT_EQ(g.marks().braceEnd->shape, BraceShape::RoundBrace);
    EXPECT_EQ(g.marks().braceEnd->attachment, BraceAttachment::Left);
}

TEST(GabcNotes, ATokenWithoutPitchLetterMakesNoNote) {
    // A "-" prefix or a bracket alone gives no note. Neither does n, which lies past m, the
    // highest letter in the height test.
    for (const char* token : {"", "-", "z", "-[alt:x]", "n"}) {
        NoteReading reading("");
        reading.read(token);
        EXPECT_TRUE(reading.notes.empty()) << token;
    }
}
