// One word: its syllables, their notation, the element that carries each
// syllable's texts, above-lines texts and translations.
#include "PreviewContext.h"
#include "core/Utf.h"
#include "gabc/Gabc.h"
#include "gabc/GabcSyllable.h"
#include "gabc/SyllableTextGroups.h"
#include "model/AboveLinesText.h"
#include "model/Clef.h"
#include "model/Lyric.h"
#include "model/Neume.h"
#include "model/TextOnly.h"
#include "model/TranslationText.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace neumora;

namespace {

// --- cutting a word into syllables

struct SplitCase {
    const char* word;
    std::vector<std::tuple<int, std::string, std::string>> syllables; // offset, text, data
};

// Cuts at each "(" and the next ")". Each syllable keeps the text before the group, the data
// inside it and the offset where its text begins. Worked: "Ky(f)ri(gh)e(h)" gives offsets 0, 5 and
// 11, one past each earlier ")". Leading blanks are skipped, so "  Ky(f) e(g)" gives offsets 2 and
// 8. A stray ")" or "[...]" in the text stays text, and an empty word gives no syllables.
TEST(GabcSyllable, SplitsAWordIntoTextsAndTheirNotation) {
    const SplitCase cases[] = {
        {"Ky(f)ri(gh)e(h)", {{0, "Ky", "f"}, {5, "ri", "gh"}, {11, "e", "h"}}},
        {"(c4)", {{0, "", "c4"}}},
        {"Deus", {{0, "Deus", ""}}},
        {"(f)(g)", {{0, "", "f"}, {3, "", "g"}}},
        {"Ky rie(f)", {{0, "Ky rie", "f"}}},
        {"a)b[c](f)", {{0, "a)b[c]", "f"}}},
        {"  Ky(f) e(g)", {{2, "Ky", "f"}, {8, "e", "g"}}},
        // A verbatim block is text as a whole, parentheses included.
        {"<v>a(b)</v>x(f)", {{0, "<v>a(b)</v>x", "f"}}},
        {"<v>a(f)", {{0, "<v>a", "f"}}},
        // The data runs to the next ")" or the end of the word.
        {"a(f(g)b", {{0, "a", "f(g"}, {6, "b", ""}}},
        {"a(fg", {{0, "a", "fg"}}},
        {"a()b", {{0, "a", ""}, {3, "b", ""}}},
        {"", {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.word);
        auto syllables = GabcSyllable::split(toUtf16(c.word));
        ASSERT_EQ(syllables.size(), c.syllables.size());
        for (size_t i = 0; i < syllables.size(); ++i) {
            EXPECT_EQ(syllables[i].offset, std::get<0>(c.syllables[i])) << i;
            EXPECT_EQ(toUtf8(syllables[i].rawText), std::get<1>(c.syllables[i])) << i;
            EXPECT_EQ(toUtf8(syllables[i].notationData), std::get<2>(c.syllables[i])) << i;
        }
    }
}

// Every tilde becomes a blank except inside a closed <sp>...</sp>. An <sp> that is never closed
// protects nothing, so "<sp>~" becomes "<sp> ".
TEST(GabcSyllable, TildesBecomeBlanksOutsideSpecialCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"a~b~", "a b "},
        {"<sp>~</sp>~", "<sp>~</sp> "},
        {"~<sp>a~</sp>~<sp>~</sp>", " <sp>a~</sp> <sp>~</sp>"},
        {"<sp>~", "<sp> "},
    };
    for (const auto& [raw, text] : cases)
        EXPECT_EQ(toUtf8(GabcSyllable::replaceTildes(toUtf16(raw))), text) << raw;
}

// --- above-lines texts and translations

struct GroupCase {
    const char* text;
    const char* rest;
    std::vector<std::tuple<bool, std::string, int>> groups; // above lines, text, position
};

// Groups come back in the order they were taken, which can differ from their order as written. In
// "<al[x]t>a</alt>" the translation x is taken first, and only its removal forms the <alt> tag
// that yields a.
TEST(SyllableTextGroups, TakesTheLeftmostGroupUntilNoneIsLeft) {
    const GroupCase cases[] = {
        {"[alt:Cantor]Ky", "Ky", {{true, "Cantor", 5}}},
        {"<alt>Ant.</alt>Ky", "Ky", {{true, "Ant.", 5}}},
        {"Ky[Lord]", "Ky", {{false, "Lord", 3}}},
        {"x[]", "x", {{false, "", 2}}},
        {"e[/]", "e", {{false, "/", 2}}},
        // Positions are those of the text as written, after earlier removals.
        {"[a]b[c]", "b", {{false, "a", 1}, {false, "c", 5}}},
        {"<alt>a</alt>[t]<alt>b</alt>x", "x", {{true, "a", 5}, {false, "t", 13}, {true, "b", 20}}},
        // A translation ends at the first "]".
        {"[x[y]z]", "z]", {{false, "x[y", 1}}},
        // Unclosed groups and groups across a line break are text.
        {"Ky[Lord", "Ky[Lord", {}},
        {"<alt>Ky", "<alt>Ky", {}},
        {"[a\nb]c", "[a\nb]c", {}},
        {"[a\rb]c", "[a\rb]c", {}},
        {"<alt>a\nb</alt>[c]", "<alt>a\nb</alt>", {{false, "c", 15}}},
        // Taking a group can join what is left into a new one: an opening
        // tag, or a closing tag for an opening one further back on its line.
        {"<al[x]t>a</alt>", "", {{false, "x", 4}, {true, "a", 5}}},
        {"<alt>a</a[x]lt>b", "b", {{false, "x", 10}, {true, "a", 5}}},
        {"<alt>q\n</a[x]lt>", "<alt>q\n</alt>", {{false, "x", 11}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto taken = SyllableTextGroups::take(toUtf16(c.text));
        EXPECT_EQ(toUtf8(taken.rest), c.rest);
        ASSERT_EQ(taken.groups.size(), c.groups.size());
        for (size_t i = 0; i < c.groups.size(); ++i) {
            EXPECT_EQ(taken.groups[i].aboveLines, std::get<0>(c.groups[i])) << i;
            EXPECT_EQ(toUtf8(taken.groups[i].text), std::get<1>(c.groups[i])) << i;
            EXPECT_EQ(taken.groups[i].position, std::get<2>(c.groups[i])) << i;
        }
    }
}

// Many groups in one syllable, around and between its text: each keeps its
// own position as written.
TEST(SyllableTextGroups, TakesEveryGroupOfALongSyllable) {
    // The pieces alternate between "<alt>a</alt>k" (13 characters, text at +5) and "[t]" (3
    // characters, text at +1), so the rest is 1000 k's.
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += i % 2 ? "[t]" : "<alt>a</alt>k";
    auto taken = SyllableTextGroups::take(toUtf16(text));
    EXPECT_EQ(taken.rest, std::u16string(1000, u'k'));
    ASSERT_EQ(taken.groups.size(), 2000u);
    int position = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool above = i % 2 == 0;
        EXPECT_EQ(taken.groups[i].aboveLines, above) << i;
        // The expected position is the length of everything written before the piece, plus 5 or 1.
        // Here every group reports its place in the original string.
        EXPECT_EQ(taken.groups[i].position, position + (above ? 5 : 1)) << i;
        position += above ? 13 : 3;
    }
}

// --- whole words

struct WordFixture {
    std::unique_ptr<ChantContext> ctxt = neumora::testing::makePreviewContext();
    // Shared by every read() call, so a clef accidental and the translation holder carry over from
    // one word to the next.
    GabcReading reading;
    // Earlier mappings stay alive so that pointers from one word into another, such as endNeume,
    // can still be compared.
    std::vector<std::unique_ptr<ChantMapping>> mappings;

    ChantMapping& read(const std::string& word, int position = 0) {
        // position is the source index of the word's first character; syllable offsets and note
        // indexes are added to it.
        mappings.push_back(Gabc::createMappingFromWord(*ctxt, toUtf16(word), position, reading));
        return *mappings.back();
    }
};

const Lyric* onlyLyric(const ChantNotationElement& element) {
    // Returns null unless exactly one lyric is held, so an element that carries several verses
    // fails the check.
    return element.lyrics.size() == 1 ? element.lyrics[0].get() : nullptr;
}

struct CarrierCase {
    const char* word;
    std::vector<std::string> classes;                      // of the notations
    std::vector<std::pair<std::string, LyricType>> lyrics; // per notation; "" for none
};

TEST(GabcWord, EachSyllableGivesItsLyricToItsCarrier) {
    using LT = LyricType;
    // Each group's first element carries its syllable's lyric, and types run Beginning, Middle,
    // Ending across the word. A comma in "a(f,g)" makes three elements, with the lyric on the
    // first only. "a(f)b(/)" makes no element for b, and b's text is lost. A tilde, as in "Ky~",
    // ends the word early, and the hyphen in "a-" keeps Middle at the word's end.
    const CarrierCase cases[] = {
        {"Ky(f)ri(gh)e(h)",
         {"Punctum", "Podatus", "Punctum"},
         {{"Ky", LT::BeginningSyllable}, {"ri", LT::MiddleSyllable}, {"e", LT::EndingSyllable}}},
        {"Deus(f)", {"Punctum"}, {{"Deus", LT::SingleSyllable}}},
        {"Deus", {"TextOnly"}, {{"Deus", LT::SingleSyllable}}},
        {"(c4)", {"DoClef"}, {{"", LT::SingleSyllable}}},
        {"*(:)", {"FullBar"}, {{"*", LT::Directive}}},
        {"<i>ij.</i>(:)", {"FullBar"}, {{"<i>ij.</i>", LT::Directive}}},
        {"ij.(f)", {"Punctum"}, {{"ij.", LT::Directive}}},
        {"IJ.(f)", {"Punctum"}, {{"IJ.", LT::SingleSyllable}}},
        // Parentheses holding only a blank keep their syllable's text as a
        // place without notes; without text they are dropped.
        {"( )", {}, {}},
        {"a( )b(f)",
         {"TextOnly", "Punctum"},
         {{"a", LT::BeginningSyllable}, {"b", LT::EndingSyllable}}},
        {"a(f)b( )",
         {"Punctum", "TextOnly"},
         {{"a", LT::BeginningSyllable}, {"b", LT::EndingSyllable}}},
        {"a(f)b(/)", {"Punctum"}, {{"a", LT::BeginningSyllable}}},
        // Syllables without text do not count as the word's first.
        {"(f)a(g)", {"Punctum", "Punctum"}, {{"", LT::SingleSyllable}, {"a", LT::SingleSyllable}}},
        // An accidental carries the text only when nothing follows it.
        {"a(ixi)",
         {"Accidental", "Punctum"},
         {{"", LT::SingleSyllable}, {"a", LT::SingleSyllable}}},
        {"a(ix)", {"Accidental"}, {{"a", LT::Directive}}},
        {"a(f,g)",
         {"Punctum", "QuarterBar", "Punctum"},
         {{"a", LT::SingleSyllable}, {"", LT::SingleSyllable}, {"", LT::SingleSyllable}}},
        {"Ky~(f)", {"Punctum"}, {{"Ky", LT::SingleSyllable}}},
        {"Ky~(f)ri(g)",
         {"Punctum", "Punctum"},
         {{"Ky", LT::SingleSyllable}, {"ri", LT::EndingSyllable}}},
        {"Glo(f)ri(g)a-(h)",
         {"Punctum", "Punctum", "Punctum"},
         {{"Glo", LT::BeginningSyllable}, {"ri", LT::MiddleSyllable}, {"a", LT::MiddleSyllable}}},
    };
    for (const CarrierCase& c : cases) {
        SCOPED_TRACE(c.word);
        WordFixture f;
        ChantMapping& mapping = f.read(c.word);
        // The mapping keeps the word exactly as written.
        EXPECT_EQ(toUtf8(mapping.source), c.word);
        ASSERT_EQ(mapping.notations.size(), c.classes.size());
        for (size_t i = 0; i < c.classes.size(); ++i) {
            const ChantNotationElement& element = *mapping.notations[i];
            EXPECT_EQ(element.className(), c.classes[i]) << i;
            if (c.lyrics[i].first.empty()) {
                EXPECT_FALSE(element.hasLyrics()) << i;
                continue;
            }
            const Lyric* lyric = onlyLyric(element);
            ASSERT_NE(lyric, nullptr) << i;
            EXPECT_EQ(toUtf8(lyric->originalText), c.lyrics[i].first) << i;
            EXPECT_EQ(lyric->lyricType, c.lyrics[i].second) << i;
            // Each lyric points back at the element that holds it.
            EXPECT_EQ(lyric->notation, &element) << i;
        }
    }
}

// In "(f)a(g,h)" the f group has no text, so f is first of its parentheses but not of a syllable.
// g is first of both, and h, after the comma, is neither.
TEST(GabcWord, TheFirstElementOfEachParenthesesIsMarked) {
    WordFixture f;
    ChantMapping& mapping = f.read("(f)a(g,h)");
    ASSERT_EQ(mapping.notations.size(), 4u);
    const bool ofSyllable[] = {false, true, false, false};
    const bool ofParentheses[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mapping.notations[i]->firstOfSyllable, ofSyllable[i]) << i;
        EXPECT_EQ(mapping.notations[i]->firstOfParentheses, ofParentheses[i]) << i;
    }
}

TEST(GabcWord, PositionsCountFromTheBodyThroughTheSyllableText) {
    WordFixture f;
    ChantMapping& mapping = f.read("Ky(f)<v>(</v>ri(gh)", 10);
    EXPECT_EQ(mapping.sourceIndex, 10);
    ASSERT_EQ(mapping.notations.size(), 2u);
    // The notation data starts one after its "(": 10 + 0 + 2 + 1, 10 + 5 + 10 + 1.
    auto* first = dynamic_cast<Neume*>(mapping.notations[0].get());
    auto* second = dynamic_cast<Neume*>(mapping.notations[1].get());
    ASSERT_TRUE(first && second);
    // 13 is 10 + 0 + 2 + 1. The verbatim block "<v>(</v>" is text, so its "(" opens no data, and g
    // and h of "gh" get consecutive indexes 26 and 27.
    EXPECT_EQ(first->notes.at(0)->sourceIndex, 13);
    EXPECT_EQ(second->notes.at(0)->sourceIndex, 26);
    EXPECT_EQ(second->notes.at(1)->sourceIndex, 27);
    // A lyric's index is the word's position plus its syllable's offset: 10 + 0, and 10 + 5 for
    // the second.
    EXPECT_EQ(onlyLyric(*first)->sourceIndex, 10);
    EXPECT_EQ(onlyLyric(*second)->sourceIndex, 15);
    // Without parentheses the text-only place stands after the text.
    EXPECT_EQ(f.read("Deus", 30).notations.at(0)->sourceIndex, 35);
}

struct ResetCase {
    const char* word;
    int step; // of the last note of the word
};

// "(ixi)" leaves an accidental on the reading's clef, so a later i reads Te. A word whose first
// syllable has a letter in its text and notes of its own clears it, and i reads Ti. A word with no
// text, with only "*", with a first syllable that has no notes, or that reaches a letter only in a
// later syllable keeps Te.
TEST(GabcWord, ANewWordWithTextAndNotesEndsTheAccidentalsOfTheLast) {
    const ResetCase cases[] = {
        {"a(i)", Step::Ti},           {"(f)a(i)", Step::Ti},
        {"A(i)", Step::Ti},           {"(i)", Step::Te}, // no text
        {"*(i)", Step::Te},                              // no letter in the text
        {"a()(i)", Step::Te},         // the first syllable with text has no notes
        {"a(f)b(ixi)c(i)", Step::Te}, // only at the start of a word
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.word);
        WordFixture f;
        f.read("(ixi)");
        // The accidental is held by the clef inside the shared reading, which is what carries it
        // into the next word.
        ASSERT_NE(f.reading.clef().activeAccidental, nullptr);
        ChantMapping& mapping = f.read(c.word);
        ASSERT_FALSE(mapping.notations.empty());
        auto* neume = dynamic_cast<Neume*>(mapping.notations.back().get());
        ASSERT_TRUE(neume && !neume->notes.empty());
        ASSERT_TRUE(neume->notes.back()->pitch.has_value());
        EXPECT_EQ(neume->notes.back()->pitch->step, c.step);
    }
}

TEST(GabcWord, AboveLinesTextsGoToTheCarrierWithThePositionOfTheirText) {
    WordFixture f;
    // The two elements are the accidental and the punctum. Both above-lines texts go to the
    // punctum, the syllable's carrier, and none to the accidental.
    ChantMapping& mapping = f.read("[alt:Cantor]Ky<alt>Tutti</alt>(ixf)", 7);
    ASSERT_EQ(mapping.notations.size(), 2u);
    const ChantNotationElement& carrier = *mapping.notations[1];
    ASSERT_EQ(carrier.texts().alText.size(), 2u);
    EXPECT_EQ(toUtf8(carrier.texts().alText[0]->text), "Cantor");
    // 12 is 7 + 5, the first character after "[alt:". 26 is 7 + 19, the "T" just after the <alt>
    // tag, which follows "Ky".
    EXPECT_EQ(carrier.texts().alText[0]->sourceIndex, 12);
    EXPECT_EQ(carrier.texts().alText[0]->alIndex, 0);
    EXPECT_EQ(toUtf8(carrier.texts().alText[1]->text), "Tutti");
    EXPECT_EQ(carrier.texts().alText[1]->sourceIndex, 26);
    EXPECT_EQ(carrier.texts().alText[1]->alIndex, 1);
    EXPECT_EQ(carrier.texts().alText[1]->notation, &carrier);
    EXPECT_EQ(toUtf8(onlyLyric(carrier)->originalText), "Ky");
    EXPECT_TRUE(mapping.notations[0]->texts().alText.empty());
}

TEST(GabcWord, AnAboveLinesTextAloneKeepsItsSyllableWithoutALyric) {
    WordFixture f;
    // The first syllable has only an above-lines text. It keeps an element that holds that text
    // but gives no lyric, so "e" is the word's only syllable and reads Single.
    ChantMapping& mapping = f.read("<alt>Ant.</alt>(f)e(g)");
    ASSERT_EQ(mapping.notations.size(), 2u);
    ASSERT_EQ(mapping.notations[0]->texts().alText.size(), 1u);
    EXPECT_FALSE(mapping.notations[0]->hasLyrics());
    // The syllable gave no lyric, so the next is the word's only one.
    EXPECT_EQ(onlyLyric(*mapping.notations[1])->lyricType, LyricType::SingleSyllable);
}

TEST(GabcWord, TheSyllablesAboveLinesTextsReplaceThoseOfItsNotes) {
    WordFixture f;
    // Only the syllable's "x" survives; the "y" written inside the notes is replaced.
    ChantMapping& mapping = f.read("Ky[alt:x](f[alt:y])");
    ASSERT_EQ(mapping.notations.size(), 1u);
    ASSERT_EQ(mapping.notations[0]->texts().alText.size(), 1u);
    EXPECT_EQ(toUtf8(mapping.notations[0]->texts().alText[0]->text), "x");
}

TEST(GabcWord, AnEndMarkerEndsTheTranslationAtItsPlaceInALaterWord) {
    WordFixture f;
    ChantMapping& first = f.read("Ky[Lord][have](f)ri(g)", 0);
    ChantMapping& second = f.read("e[/](h)", 23);
    ChantNotationElement& start = *first.notations[0];
    ChantNotationElement& end = *second.notations[0];
    ASSERT_EQ(start.texts().translationText.size(), 2u);
    EXPECT_EQ(toUtf8(start.texts().translationText[0]->text), "Lord");
    // The positions are those of the text inside each bracket: L at 3 and h at 9 in
    // "Ky[Lord][have]".
    EXPECT_EQ(start.texts().translationText[0]->sourceIndex, 3);
    EXPECT_EQ(start.texts().translationText[1]->translationIndex, 1);
    EXPECT_EQ(start.texts().translationText[1]->sourceIndex, 9);
    ASSERT_EQ(end.texts().translationText.size(), 1u);
    EXPECT_TRUE(end.texts().translationText[0]->isEndMarker);
    // The marker is entry 0 of its own list, so it ends entry 0 of the holder, the first word's
    // element. Entry 1 stays open.
    EXPECT_EQ(start.texts().translationText[0]->endNeume, &end);
    EXPECT_EQ(start.texts().translationText[1]->endNeume, nullptr);
    // The holder now points at the marker's element, so the next marker looks there and not at the
    // first word.
    EXPECT_EQ(f.reading.translationHolder, &end);

    // A marker with no entry at its place in the holder ends nothing.
    ChantMapping& third = f.read("a[x][/](g)", 40);
    // In "a[x][/]" the marker is entry 1, and the holder (end) has only entry 0, so nothing is
    // ended. That word's element then becomes the holder.
    EXPECT_EQ(end.texts().translationText[0]->endNeume, nullptr);
    ChantMapping& fourth = f.read("b[/](g)", 50);
    // "b[/]" is entry 0, so it ends the x of the third word. The third word's own marker, its
    // entry 1, keeps a null end.
    EXPECT_EQ(third.notations[0]->texts().translationText[0]->endNeume, fourth.notations[0].get());
    EXPECT_EQ(third.notations[0]->texts().translationText[1]->endNeume, nullptr);
}

TEST(GabcWord, ATranslationWithoutTextIsDroppedWithItsSyllable) {
    WordFixture f;
    // With no syllable text, the lyric is dropped and the translation goes with it, so the holder
    // stays null.
    ChantMapping& mapping = f.read("[Lord](f)");
    ASSERT_EQ(mapping.notations.size(), 1u);
    EXPECT_TRUE(mapping.notations[0]->texts().translationText.empty());
    EXPECT_FALSE(mapping.notations[0]->hasLyrics());
    EXPECT_EQ(f.reading.translationHolder, nullptr);
}

TEST(GabcWord, SeveralVersesShareOneCarrier) {
    WordFixture f;
    // Each carrier holds one lyric per verse. The second verse of the first syllable follows a bar
    // and reads Middle. Both verses of the second syllable end the word ("ste~" ends with a tilde)
    // and read Ending.
    ChantMapping& mapping = f.read("Ky|Chri(f)e|ste~(g)");
    ASSERT_EQ(mapping.notations.size(), 2u);
    const auto& first = mapping.notations[0]->lyrics;
    const auto& second = mapping.notations[1]->lyrics;
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0]->lyricType, LyricType::BeginningSyllable);
    EXPECT_EQ(first[1]->lyricType, LyricType::MiddleSyllable);
    // 3 is the offset just past "Ky|", where the second verse begins.
    EXPECT_EQ(first[1]->sourceIndex, 3);
    EXPECT_EQ(second[0]->lyricType, LyricType::EndingSyllable);
    EXPECT_EQ(toUtf8(second[1]->originalText), "ste");
    EXPECT_EQ(second[1]->lyricType, LyricType::EndingSyllable);
}

} // namespace
