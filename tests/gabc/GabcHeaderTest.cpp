// The reader's entry point: the header, the words of the body and their
// positions, and the state every reading starts from.
#include "gabc/GabcHeader.h"
#include "PreviewContext.h"
#include "core/Utf.h"
#include "gabc/Gabc.h"
#include "model/Clef.h"
#include "model/Lyric.h"
#include "model/Neume.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace neumora;

namespace {

// Converts the UTF-8 test text to UTF-16 and reads it with the context passed in, which lets a
// test reuse one context across several readings.
std::vector<std::unique_ptr<ChantMapping>> read(ChantContext& ctxt, const std::string& text) {
    return Gabc::createMappingsFromSource(ctxt, toUtf16(text));
}

// The header ends after the separator's line, which may end in "\r\n" or carry one blank before
// its line end. One empty line after it is also taken: "%%\n\nKy" leaves "Ky", but "%%\n\n\nKy"
// leaves "\nKy".
TEST(GabcHeader, EndsAfterTheLineThatHoldsTheSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"%%\nKy(f)", "Ky(f)"},
        {"\n%%\nKy(f)", "Ky(f)"},
        {"name: x;\n%%\nKy(f)", "Ky(f)"},
        {"name: x;\n%%\r\nKy(f)", "Ky(f)"},
        {"name: x;\n%% \nKy(f)", "Ky(f)"},
        {"%%\n\nKy(f)", "Ky(f)"},
        {"%%\n\n\nKy(f)", "\nKy(f)"},
        {"%%\n", ""},
        {"a: %%;\n%%\nKy", "Ky"},
        // Not separators: text after it, not at the start of a line, no line end.
        {"%%Ky(f)\n", "%%Ky(f)\n"},
        {"%%%\nKy", "%%%\nKy"},
        {"a%%\nKy", "a%%\nKy"},
        {"%%  \nKy", "%%  \nKy"},
        {"%%", "%%"},
        {"", ""},
        {"name: x;\nKy(f)", "name: x;\nKy(f)"},
    };
    // The length must never run past the text, and what follows it must be exactly the expected
    // body; where no separator is found the length is zero and the body is the whole text.
    for (const auto& [text, body] : cases) {
        const std::u16string source = toUtf16(text);
        const int length = GabcHeader::getLength(source);
        ASSERT_LE(static_cast<size_t>(length), source.size()) << text;
        EXPECT_EQ(toUtf8(source.substr(length)), body) << text;
    }
}

// The chant's own settings are read from the header alone: a field of the
// body, or of a text with no "%%" line (no header at all), is not one.
TEST(GabcHeader, ValuesAreReadFromTheHeaderOnly) {
    // Text, key, expected value. A later field of the same key wins ("1" over "8"), blanks around
    // the key and value and a closing ";" are dropped, and "mode-differentia" does not match
    // "mode". A "%%" at the very end, with no line end, is no separator, so its text has no
    // header.
    const std::tuple<const char*, const char16_t*, const char*> cases[] = {
        {"initial-style: 0;\n%%\na(f)", u"initial-style", "0"},
        {"initial-style:0\n%%\n", u"initial-style", "0"},
        {"initial-style: 1;\n%%", u"initial-style", ""},
        {"  mode : 8;\nmode: 1 ;\r\n%%\n", u"mode", "1"},
        {"mode-differentia: D2;\nmode: 8;\n%%\n", u"mode", "8"},
        {"name: x;\n%%\na(f)", u"initial-style", ""},
        {"%%\ninitial-style: 0;", u"initial-style", ""},
        {"initial-style: 0;", u"initial-style", ""},
    };
    for (const auto& [text, key, value] : cases)
        EXPECT_EQ(toUtf8(GabcHeader::value(toUtf16(text), key)), value) << text;
}

TEST(GabcSplitWords, ABlankAfterAGroupEndsAWordWhenANewGroupFollows) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Ky(f)ri(gh)e(h) e(f) (:)", {"Ky(f)ri(gh)e(h)", "e(f)", "(:)"}},
        {"(c4)  Ky(f)", {"(c4)", " Ky(f)"}},
        {"a(f)\nb(g)", {"a(f)", "b(g)"}},
        {"a(f)b(g)", {"a(f)b(g)"}},
        {"a(f)\tb(g)", {"a(f)", "b(g)"}},
        {"Ky rie(f)", {"Ky rie(f)"}},
        {"a(f g)", {"a(f g)"}},
        // What follows closes a group before it opens one: no word end.
        {"a(f) b) c(g)", {"a(f) b)", "c(g)"}},
        // Nothing closes after it: a word end.
        {"a(f) b", {"a(f)", "b"}},
        {"a(f) ", {"a(f)", ""}},
        {"a\nb", {"a", "b"}},
        {"a(f)\n\n b(g)", {"a(f)", "", " b(g)"}},
        {"", {""}},
    };
    // Each word is compared as UTF-8; an empty body yields one empty word, and a blank at the end
    // yields a final empty word.
    for (const auto& [body, words] : cases) {
        std::vector<std::string> got;
        for (const auto& word : Gabc::splitWords(toUtf16(body)))
            got.push_back(toUtf8(word));
        EXPECT_EQ(got, words) << body;
    }
}

// For each mapping, its expected source text and its sourceIndex as an offset into the body.
struct PositionCase {
    const char* body;
    std::vector<std::pair<std::string, int>> mappings; // source, position
};

// Empty words from splitWords give no mapping, and a blank or empty body gives none at all. In
// "a(f)\n\n b(g)\n  \n(::)" the source "b(g)" is placed at 6, the blank before its "b" at 7, and
// "(::)" at 15.
TEST(GabcMappings, EachWordIsPlacedWhereItsPieceBegins) {
    const PositionCase cases[] = {
        {"Ky(f)ri(gh)e(h) e(f) (:)", {{"Ky(f)ri(gh)e(h)", 0}, {"e(f)", 16}, {"(:)", 21}}},
        {"(c4)  Ky(f)", {{"(c4)", 0}, {"Ky(f)", 5}}},
        {"a(f)\n\n b(g)\n  \n(::)", {{"a(f)", 0}, {"b(g)", 6}, {"(::)", 15}}},
        {"   ", {}},
        {"", {}},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.body);
        auto ctxt = neumora::testing::makePreviewContext();
        auto mappings = read(*ctxt, c.body);
        ASSERT_EQ(mappings.size(), c.mappings.size());
        for (size_t i = 0; i < mappings.size(); ++i) {
            EXPECT_EQ(toUtf8(mappings[i]->source), c.mappings[i].first) << i;
            EXPECT_EQ(mappings[i]->sourceIndex, c.mappings[i].second) << i;
        }
    }
}

// The header is prefixed so that positions are shown to be body offsets: "Ky" lands at 6 and the
// note "f" at 9, both counted from the body's start, across the word's leading blank.
TEST(GabcMappings, PositionsInsideAWordCountItsLeadingBlanks) {
    auto ctxt = neumora::testing::makePreviewContext();
    const std::string body = "(c4)  Ky(f)";
    auto mappings = read(*ctxt, "name: x;\n%%\n" + body);
    ASSERT_EQ(mappings.size(), 2u);
    ASSERT_EQ(mappings[1]->notations.size(), 1u);
    const ChantNotationElement& punctum = *mappings[1]->notations[0];
    ASSERT_TRUE(punctum.hasLyrics());
    EXPECT_EQ(punctum.lyrics[0]->sourceIndex, static_cast<int>(body.find("Ky")));
    auto* neume = dynamic_cast<const Neume*>(&punctum);
    ASSERT_TRUE(neume && neume->notes.size() == 1);
    EXPECT_EQ(neume->notes[0]->sourceIndex, static_cast<int>(body.find('f')));
}

// With no separator the header line is read as body: "name: x;" ends at a line break, so it
// becomes the first word and the lyric of its only notation. With a separator and an empty body
// there are no mappings.
TEST(GabcMappings, TextWithoutSeparatorIsAllBody) {
    auto ctxt = neumora::testing::makePreviewContext();
    auto mappings = read(*ctxt, "name: x;\nKy(f)");
    ASSERT_EQ(mappings.size(), 2u);
    ASSERT_EQ(mappings[0]->notations.size(), 1u);
    ASSERT_TRUE(mappings[0]->notations[0]->hasLyrics());
    EXPECT_EQ(toUtf8(mappings[0]->notations[0]->lyrics[0]->originalText), "name: x;");
    EXPECT_TRUE(read(*ctxt, "name: x;\n%%\n").empty());
}

// Every notation's trailingSpace is the default except the last one of the last word, which is
// fixed at zero.
TEST(GabcMappings, OnlyTheLastNotationOfTheLastWordEndsWithoutSpace) {
    auto ctxt = neumora::testing::makePreviewContext();
    auto mappings = read(*ctxt, "a(f) b(gh)");
    ASSERT_EQ(mappings.size(), 2u);
    EXPECT_EQ(mappings[0]->notations.back()->trailingSpace, DefaultTrailingSpace);
    EXPECT_EQ(mappings[1]->notations.back()->trailingSpace, TrailingSpace::fixed(0));

    // A last word without notations changes nothing before it.
    mappings = read(*ctxt, "a(f) ( )");
    ASSERT_EQ(mappings.size(), 2u);
    EXPECT_TRUE(mappings[1]->notations.empty());
    EXPECT_EQ(mappings[0]->notations.back()->trailingSpace, DefaultTrailingSpace);
}

// The first reading leaves state a shared context could keep: a fa clef, a flat in force on "i",
// and an "ocb" brace still waiting for the note that ends it.
TEST(GabcMappings, EveryReadingStartsFromTheDefaultClefWithNothingPending) {
    auto ctxt = neumora::testing::makePreviewContext();
    // A flat in force, a fa clef and a brace waiting for its end.
    auto earlier = read(*ctxt, "(f3) (ix) (f[ocb:1;6mm]) (i)");
    ASSERT_EQ(earlier.size(), 4u);
    auto* flattened = dynamic_cast<Neume*>(earlier[3]->notations.at(0).get());
    ASSERT_TRUE(flattened && flattened->notes.size() == 1);
    // The fa clef and the flat held there.
    const Note& held = *flattened->notes[0];
    // The held note's pitch differs from what the default clef gives at its staff position, so the
    // earlier reading did have a clef and flat that could leak.
    ASSERT_NE(held.pitch->toInt(),
              Clef::defaultClef()->staffPositionToPitch(held.staffPosition).toInt());
    earlier.clear();

    auto mappings = read(*ctxt, "(i)");
    ASSERT_EQ(mappings.size(), 1u);
    auto* neume = dynamic_cast<Neume*>(mappings[0]->notations.at(0).get());
    ASSERT_TRUE(neume && neume->notes.size() == 1);
    const Note& note = *neume->notes[0];
    // Read under the c4 clef with no flat in force.
    EXPECT_EQ(note.pitch->step, Step::Ti);
    EXPECT_EQ(note.pitch->toInt(),
              Clef::defaultClef()->staffPositionToPitch(note.staffPosition).toInt());
    // No brace end on this note shows that the earlier reading's pending brace is not closed here.
    EXPECT_EQ(note.marks().braceEnd, nullptr);
}

} // namespace
