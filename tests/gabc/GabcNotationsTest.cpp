/*
 * Gabc::parseNotations is tested on one syllable's notation data at a time: which element classes
 * it yields, their source positions and trailing spaces, and the clef, accidental and brace state
 * that a GabcReading carries along a run. The Notations helper makes a new preview context and a
 * default reading for each instance and parses the data from a given base position. It gives the
 * elements back as a string of class names or cast to a class. Most tests are tables of data with
 * expected classes or values, and the last one feeds broken data and checks only that every neume
 * owns its notes.
 */
#include "PreviewContext.h"

#include "gabc/Gabc.h"
#include "model/AboveLinesText.h"
#include "model/Accidental.h"
#include "model/ChantLineBreak.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/Markings.h"
#include "model/Neume.h"
#include "model/Note.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace neumora;

namespace {

// Widens each byte to one UTF-16 unit with no UTF-8 decoding, so only ASCII keeps its meaning; the
// non-ASCII bytes in the broken inputs arrive as single units.
std::u16string utf16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// One syllable's notation read as a reading starts: c4 in force.
class Notations {
public:
    // base is the source position of the data's first character, and element positions are base
    // plus their offset: with base 100, data "c4 fg" puts "f" at 103.
    explicit Notations(const std::string& data, int base = 0)
        : ctxt_(neumora::testing::makePreviewContext()) {
        elements = Gabc::parseNotations(*ctxt_, utf16(data), base, reading);
    }

    // Class names joined by single blanks; empty when nothing was read.
    std::string classes() const {
        std::string out;
        for (const auto& element : elements)
            out += std::string(out.empty() ? "" : " ") + element->className();
        return out;
    }
    // vector::at throws on a bad index and a reference dynamic_cast throws std::bad_cast on the
    // wrong class, so a wrong expectation fails the test as an exception.
    template <class T> T& at(size_t i) const { return dynamic_cast<T&>(*elements.at(i)); }
    Neume& neume(size_t i) const { return at<Neume>(i); }
    Clef& activeClef() { return reading.clef(); }

    // Starts as a default reading and is changed by the parse; tests inspect it afterwards for the
    // clef and pending brace.
    GabcReading reading;
    std::vector<std::unique_ptr<ChantNotationElement>> elements;

private:
    std::unique_ptr<ChantContext> ctxt_;
};

} // namespace

// Empty data still yields a zero-length TextOnly at the base position, so text without notes keeps
// a place. "*" yields nothing, and empty brackets after a note add nothing to it.
TEST(GabcNotations, EmptyDataIsAPlaceForTextOnly) {
    Notations read("", 42);
    ASSERT_EQ(read.classes(), "TextOnly");
    EXPECT_EQ(read.at<TextOnly>(0).sourceIndex, 42);
    EXPECT_EQ(read.at<TextOnly>(0).sourceLength, 0);

    EXPECT_EQ(Notations("*").classes(), "");
    EXPECT_EQ(Notations("g[]").classes(), "Punctum");
}

TEST(GabcNotations, Clefs) {
    struct Case {
        const char* data;
        const char* kind;
        int position;
        // 99 is a marker meaning no default accidental is expected.
        int flatPosition; // 99: no default accidental
    };
    // A clef on line n stands at staff position 2n - 5: c4 gives 3 and c1 gives -3. A "cb" clef
    // also carries a flat one position below itself: cb4 at 3 puts its flat at 2.
    const Case cases[] = {
        {"c4", "DoClef", 3, 99},   {"c3", "DoClef", 1, 99}, {"c2", "DoClef", -1, 99},
        {"c1", "DoClef", -3, 99},  {"f3", "FaClef", 1, 99}, {"f4", "FaClef", 3, 99},
        {"f1", "FaClef", -3, 99},  {"cb3", "DoClef", 1, 0}, {"cb4", "DoClef", 3, 2},
        {"cb1", "DoClef", -3, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Notations read(c.data, 5);
        ASSERT_EQ(read.classes(), c.kind);
        Clef& clef = read.at<Clef>(0);
        EXPECT_EQ(clef.staffPosition, c.position);
        EXPECT_EQ(clef.octave, 2);
        EXPECT_EQ(clef.sourceIndex, 5);
        EXPECT_EQ(clef.sourceGabc, utf16(c.data));
        // The clef just read becomes the reading's clef itself, not a copy of it.
        EXPECT_EQ(&read.activeClef(), &clef);
        if (c.flatPosition == 99) {
            EXPECT_FALSE(clef.defaultAccidental);
        } else {
            ASSERT_TRUE(clef.defaultAccidental);
            EXPECT_EQ(clef.defaultAccidental->staffPosition, c.flatPosition);
            EXPECT_EQ(clef.defaultAccidental->accidentalType, AccidentalType::Flat);
            // With activeAccidental pointing at its default flat, a flat clef starts with that
            // flat already in force.
            EXPECT_EQ(clef.activeAccidental, clef.defaultAccidental.get());
        }
    }
}

TEST(GabcNotations, TokenSequences) {
    struct Case {
        const char* data;
        const char* classes;
    };
    // Some rows: ";3" and ",6" read as DominicanBar but ";7" as HalfBar; ":::" splits into
    // DoubleBar then FullBar; "c5" is a note, not a clef, and "cb5" a Clivis; "*" is dropped
    // between notes.
    const Case cases[] = {
        {"fgh", "Scandicus"},
        {"fh,g", "Podatus QuarterBar Punctum"},
        {"z0", "Custos"},
        {"z", "ChantLineBreak"},
        {"Z", "ChantLineBreak"},
        {"::", "DoubleBar"},
        {":", "FullBar"},
        {";", "HalfBar"},
        {",", "QuarterBar"},
        {"`", "Virgula"},
        {";3", "DominicanBar"},
        {",6", "DominicanBar"},
        {";7", "HalfBar"},
        {":::", "DoubleBar FullBar"},
        {"c4 f+", "DoClef Custos"},
        {"c5", "Punctum"},
        {"cb5", "Clivis"},
        {"ix", "Accidental"},
        {"giyhi", "Punctum Accidental Podatus"},
        {"g * h", "Punctum Punctum"},
        {"f z g", "Punctum ChantLineBreak Punctum"},
        {"gn", "Punctum"},
        {"-fg", "Podatus"},
        {"(g)", "Punctum"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Notations(c.data).classes(), c.classes) << c.data;
}

TEST(GabcNotations, SignDetails) {
    Notations justified("z");
    EXPECT_TRUE(justified.at<ChantLineBreak>(0).justify);
    Notations ragged("Z");
    EXPECT_FALSE(ragged.at<ChantLineBreak>(0).justify);

    Notations dominican(";2", 7);
    // ";2" stands at staff position -1; its source position is the base passed in.
    EXPECT_EQ(dominican.at<DominicanBar>(0).staffPosition, -1);
    EXPECT_EQ(dominican.at<DominicanBar>(0).sourceGabc, u";2");
    EXPECT_EQ(dominican.at<DominicanBar>(0).sourceIndex, 7);

    Notations automatic("z0");
    EXPECT_TRUE(automatic.at<Custos>(0).automatic);
    // The automatic custos "z0" and a written one both get the room of an accidental after them.
    EXPECT_EQ(automatic.at<Custos>(0).trailingSpace, TrailingSpaceForAccidental);

    Notations written("f+");
    const Custos& custos = written.at<Custos>(0);
    EXPECT_FALSE(custos.automatic);
    EXPECT_EQ(custos.staffPosition, -1);
    EXPECT_EQ(custos.trailingSpace, TrailingSpaceForAccidental);
    EXPECT_EQ(custos.sourceGabc, u"f+");
}

// The first spacing token after a note sets its space: "/" gives 1, a blank 2, "!" a fixed zero,
// "//" 2, "///" 3. A different token after it changes nothing: "f/ g" stays at 1 and "f !g" at 2.
// The note's source keeps only that first run of tokens.
TEST(GabcNotations, SpacingTokensEndTheRun) {
    struct Case {
        const char* data;
        TrailingSpace first;
        std::u16string firstGabc;
    };
    const Case cases[] = {
        {"f/g", TrailingSpaceMultiple(1), u"f/"},     {"f g", TrailingSpaceMultiple(2), u"f "},
        {"f!g", TrailingSpace::fixed(0), u"f!"},      {"f//g", TrailingSpaceMultiple(2), u"f//"},
        {"f///g", TrailingSpaceMultiple(3), u"f///"}, {"f/ g", TrailingSpaceMultiple(1), u"f/"},
        {"f !g", TrailingSpaceMultiple(2), u"f "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Notations read(c.data);
        ASSERT_EQ(read.classes(), "Punctum Punctum");
        const Neume& f = read.neume(0);
        EXPECT_EQ(f.trailingSpace, c.first);
        EXPECT_TRUE(f.keepWithNext);
        EXPECT_EQ(f.notes[0]->sourceGabc, c.firstGabc);
        EXPECT_TRUE(read.neume(1).trailingSpace.isDefault());
        EXPECT_FALSE(read.neume(1).keepWithNext);
    }
    // With nothing pending a spacing token only resets the space.
    EXPECT_EQ(Notations("/g").neume(0).trailingSpace, DefaultTrailingSpace);
}

TEST(GabcNotations, SourcePositions) {
    // "c4 " takes positions 100 to 102, so "f" is at 103, "g" at 104 with its "/" in its source,
    // and "h" at 106; the above-lines text is placed at 108, one past its "[".
    Notations read("c4 fg/h[alt:x]", 100);
    ASSERT_EQ(read.classes(), "DoClef Podatus Punctum");
    EXPECT_EQ(read.elements[0]->sourceIndex, 100);
    const Neume& podatus = read.neume(1);
    EXPECT_EQ(podatus.notes[0]->sourceIndex, 103);
    EXPECT_EQ(podatus.notes[1]->sourceIndex, 104);
    EXPECT_EQ(podatus.notes[1]->sourceGabc, u"g/");
    EXPECT_EQ(podatus.sourceIndex, 103); // a neume stands where its first note does
    EXPECT_EQ(podatus.sourceGabc, u"fg/");
    const Neume& punctum = read.neume(2);
    EXPECT_EQ(punctum.notes[0]->sourceIndex, 106);
    EXPECT_EQ(punctum.notes[0]->sourceGabc, u"h[alt:x]");
    ASSERT_TRUE(punctum.notes[0]->marks().alText);
    EXPECT_EQ(punctum.notes[0]->marks().alText->sourceIndex, 108);
    // The note's above-lines text is also listed among the texts of its neume.
    ASSERT_EQ(punctum.texts().alText.size(), 1u);
}

TEST(GabcNotations, AccidentalsAndThePitchesUnderThem) {
    struct Case {
        const char* data;
        std::vector<int> steps; // of every note read, in order
    };
    // A flat "ix" turns "i" into Te until a bar (",", ";", ":", ";2"), a natural "iy" or a new
    // clef cancels it; a virgula or a blank does not. The flat touches only "i": "b" and "g" keep
    // their own pitches, and "p" reads as no note. Under cb3, "g" is Te.
    const Case cases[] = {
        {"ixhi", {Step::La, Step::Te}},
        {"ixi,i", {Step::Te, Step::Ti}},
        {"ixi;i", {Step::Te, Step::Ti}},
        {"ixi:i", {Step::Te, Step::Ti}},
        {"ixi;2i", {Step::Te, Step::Ti}},
        {"ixi`i", {Step::Te, Step::Te}},
        {"ixi i", {Step::Te, Step::Te}},
        {"ixiiyi", {Step::Te, Step::Ti}},
        {"ixp", {}},
        {"ixb", {Step::Ti}},
        {"ixg", {Step::So}},
        {"f#f", {Step::Fu}},
        {"cb3hgh", {Step::Do, Step::Te, Step::Do}},
        {"cb3hg,g", {Step::Do, Step::Te, Step::Te}},
        {"ixic4i", {Step::Te, Step::Ti}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Notations read(c.data);
        std::vector<int> steps;
        for (const auto& element : read.elements)
            if (element->isNeume())
                for (const auto& note : static_cast<Neume&>(*element).notes)
                    steps.push_back(note->pitch->step);
        EXPECT_EQ(steps, c.steps);
    }

    Notations flat("ixhi");
    ASSERT_EQ(flat.classes(), "Accidental Podatus");
    const Accidental& accidental = flat.at<Accidental>(0);
    EXPECT_EQ(accidental.staffPosition, 2);
    EXPECT_EQ(accidental.accidentalType, AccidentalType::Flat);
    // The accidental keeps with the next note at 0.6 of the normal space, and the clef's
    // activeAccidental points at it.
    EXPECT_EQ(accidental.trailingSpace, TrailingSpaceMultiple(0.6));
    EXPECT_TRUE(accidental.keepWithNext);
    EXPECT_EQ(accidental.sourceGabc, u"ix");
    EXPECT_EQ(flat.activeClef().activeAccidental, &accidental);

    const std::pair<const char*, AccidentalType> types[] = {{"iy", AccidentalType::Natural},
                                                            {"f#", AccidentalType::Sharp},
                                                            {"bx", AccidentalType::Flat}};
    for (auto [data, type] : types)
        EXPECT_EQ(Notations(data).at<Accidental>(0).accidentalType, type) << data;
}

TEST(GabcNotations, AClefAfterABarGetsTheRoomOfAnAccidental) {
    struct Case {
        const char* data;
        TrailingSpace first;
    };
    // A clef right after a bar, a virgula or an automatic custos gives that sign the room of an
    // accidental, even across a blank. After a note the blank's space of 2 stays, a line break "z"
    // keeps its fixed zero, and a bar alone keeps the default.
    const Case cases[] = {
        {"::c4", TrailingSpaceForAccidental}, {",f3", TrailingSpaceForAccidental},
        {"`c4", TrailingSpaceForAccidental},  {": c4", TrailingSpaceForAccidental},
        {"g c4", TrailingSpaceMultiple(2)},   {"z0c4", TrailingSpaceForAccidental},
        {"zc4", TrailingSpace::fixed(0)},     {":", DefaultTrailingSpace},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Notations(c.data).elements.at(0)->trailingSpace, c.first) << c.data;
}

TEST(GabcNotations, BracedGroupsTakeNoWidth) {
    {
        // The note before the brace gets a fixed zero space and keeps with the group. Inside, the
        // podatus takes no width and points to itself as the group's first, its "f" at 12 after
        // the brace at 11. The "h" after the group has width again and no such pointer.
        Notations read("e{fg}h", 10);
        ASSERT_EQ(read.classes(), "Punctum Podatus Punctum");
        const Neume& e = read.neume(0);
        EXPECT_EQ(e.trailingSpace, TrailingSpace::fixed(0));
        EXPECT_TRUE(e.keepWithNext);
        EXPECT_FALSE(e.hasNoWidth);
        const Neume& podatus = read.neume(1);
        EXPECT_TRUE(podatus.hasNoWidth);
        EXPECT_EQ(podatus.firstWithNoWidth, &podatus);
        EXPECT_EQ(podatus.notes[0]->sourceIndex, 12);
        EXPECT_FALSE(read.neume(2).hasNoWidth);
        EXPECT_EQ(read.neume(2).firstWithNoWidth, nullptr);
    }
    {
        // Every element of one braced group, the bar included, points to the group's first
        // element; the bar's own position is 12.
        Notations read("{f,g}h", 10);
        ASSERT_EQ(read.classes(), "Punctum QuarterBar Punctum Punctum");
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(read.elements[i]->hasNoWidth) << i;
            EXPECT_EQ(read.elements[i]->firstWithNoWidth, read.elements[0].get()) << i;
        }
        EXPECT_EQ(read.elements[1]->sourceIndex, 12);
        EXPECT_FALSE(read.elements[3]->hasNoWidth);
    }
    // A brace never closed runs to the end of the data; empty braces read nothing and leave the
    // next note with width; braces holding only "*" read nothing.
    EXPECT_EQ(Notations("{fg").classes(), "Podatus");
    EXPECT_TRUE(Notations("{fg").elements[0]->hasNoWidth);
    EXPECT_EQ(Notations("{}g").classes(), "Punctum");
    EXPECT_FALSE(Notations("{}g").elements[0]->hasNoWidth);
    EXPECT_EQ(Notations("{*}").classes(), "");
}

TEST(GabcNotations, InstructionsAndBracesAcrossNotes) {
    {
        // The "ocb" brace started on "f" is ended automatically on the next note "g" and attached
        // on its right, so no brace end is left pending in the reading.
        Notations read("f[ocb:1;6mm]g");
        ASSERT_EQ(read.classes(), "Podatus");
        const Note& f = *read.neume(0).notes[0];
        const Note& g = *read.neume(0).notes[1];
        ASSERT_TRUE(f.marks().braceStart);
        EXPECT_TRUE(f.marks().braceStart->automatic);
        ASSERT_TRUE(g.marks().braceEnd);
        EXPECT_TRUE(g.marks().braceEnd->automatic);
        EXPECT_EQ(g.marks().braceEnd->attachment, BraceAttachment::Right);
        EXPECT_FALSE(read.reading.pendingBraceEnd);
    }
    {
        // The accidental between them does not end the brace.
        Notations read("f[ocb:1;6mm]ixi");
        ASSERT_EQ(read.classes(), "Punctum Accidental Punctum");
        EXPECT_TRUE(read.neume(2).notes[0]->marks().braceEnd);
    }
    {
        // Choral signs and "ob" brace starts are kept on the note that carries them.
        Notations read("g[cs:t]h[ob:1{]");
        const Neume& podatus = read.neume(0);
        EXPECT_TRUE(podatus.notes[0]->marks().choralSign);
        EXPECT_TRUE(podatus.notes[1]->marks().braceStart);
    }
}

// A default GabcReading, with no clef in the data, supplies the c4 clef at position 3, and the
// flat read becomes that clef's active accidental.
TEST(GabcNotations, ReadingWithoutAClefUsesTheDefaultClef) {
    auto ctxt = neumora::testing::makePreviewContext();
    GabcReading reading;
    auto elements = Gabc::parseNotations(*ctxt, u"ixi", 0, reading);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_STREQ(reading.clef().className(), "DoClef");
    EXPECT_EQ(reading.clef().staffPosition, 3);
    EXPECT_NE(reading.clef().activeAccidental, nullptr);
    EXPECT_EQ(static_cast<Neume&>(*elements[1]).notes[0]->pitch->step, Step::Te);
}

TEST(GabcNotations, DeeplyNestedBracesStillRead) {
    // 100000 open braces are closed by a single "}": the podatus has no width and is its group's
    // first, and the "h" after it has width.
    Notations read(std::string(100000, '{') + "fg}h");
    ASSERT_EQ(read.classes(), "Podatus Punctum");
    EXPECT_TRUE(read.elements[0]->hasNoWidth);
    EXPECT_EQ(read.elements[0]->firstWithNoWidth, read.elements[0].get());
    EXPECT_FALSE(read.elements[1]->hasNoWidth);

    // The first "}" closes the outer group; the inner one runs to its end.
    Notations nested("{e{fg}h", 0);
    ASSERT_EQ(nested.classes(), "Punctum Podatus Punctum");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(nested.elements[i]->hasNoWidth) << i;
        EXPECT_EQ(nested.elements[i]->firstWithNoWidth, nested.elements[0].get()) << i;
    }
    EXPECT_FALSE(nested.elements[2]->hasNoWidth);
    EXPECT_EQ(nested.neume(0).trailingSpace, TrailingSpace::fixed(0));
}

// Unclosed brackets and braces, runs of repeated marks, unknown letters and raw non-ASCII bytes
// must all read without throwing.
TEST(GabcNotations, AnythingReadsWithoutFailing) {
    const char* inputs[] = {
        "[",
        "]",
        "g[",
        "g[alt:",
        "g[alt:x]]",
        "{",
        "}",
        "{}",
        "{{{g}",
        "{g}}}",
        "-",
        "--g",
        "-[g]",
        "g_____",
        "g......",
        "g'''''",
        "gr",
        "gr9",
        "c",
        "cb",
        "cb4c",
        "f+",
        "+",
        "z0z",
        "gssssssss",
        "gvvvvvvv",
        "g[ob:1;mm",
        "g[ob:1;6mm]",
        "::::",
        "ix",
        "i#yx",
        "\xe9g\xff",
        ";;;;,,,,",
        "g/////////h",
        "!!!!",
        "  g  ",
        "g.h.i.j.",
        "G_F_E_",
        "gvGFEDCBA",
        "mlkjihgfedcba",
        "abcdefghijklm",
        "gsgsgsgsgs",
        "hvhvhvhvh",
        "gohogo",
        "gwgwgw",
        "g~h~i~",
        "-g-h-i",
        "{c4}g",
        "{ix}i",
        "{z0}",
        "g[alt:a][cs:b][ob:1{][ob:0}]",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        Notations read(input);
        // Each neume read must hold at least one note, and every note's neume pointer must point
        // back to the element that owns it.
        for (const auto& element : read.elements) {
            if (!element->isNeume()) continue;
            const auto& notes = static_cast<Neume&>(*element).notes;
            EXPECT_FALSE(notes.empty());
            for (const auto& note : notes)
                EXPECT_EQ(note->neume, element.get());
        }
    }
}
