// Lyrics of one syllable: several verses, manual centring, forced hyphens,
// word ends, elisions and directives.
#include "PreviewContext.h"
#include "core/Utf.h"
#include "gabc/Gabc.h"
#include "model/Lyric.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace neumora;

namespace {

struct Fixture {
    std::unique_ptr<ChantContext> ctxt = neumora::testing::makePreviewContext();
    TextOnly carrier{0, 0};

    std::vector<std::unique_ptr<Lyric>> lyrics(const std::string& text, LyricType proposed,
                                               int sourceIndex = 0) {
        return Gabc::createSyllableLyrics(*ctxt, toUtf16(text), proposed, &carrier, sourceIndex);
    }
    std::unique_ptr<Lyric> lyric(const std::string& text, LyricType type) {
        return Gabc::makeLyric(*ctxt, toUtf16(text), type, &carrier, 7);
    }
};

constexpr LyricType Single = LyricType::SingleSyllable;
constexpr LyricType Beginning = LyricType::BeginningSyllable;
constexpr LyricType Middle = LyricType::MiddleSyllable;
constexpr LyricType Ending = LyricType::EndingSyllable;
constexpr LyricType Directive = LyricType::Directive;

struct VerseCase {
    const char* text;
    LyricType proposed;
    std::vector<std::pair<std::string, LyricType>> expected;
};

TEST(SyllableLyrics, EachVerseAfterABarIsAMiddleOrEndingSyllable) {
    const VerseCase cases[] = {
        {"a|b", Single, {{"a", Single}, {"b", Middle}}},
        {"a|b ", Single, {{"a", Single}, {"b", Ending}}},
        {"a|b \t ", Single, {{"a", Single}, {"b", Ending}}},
        {"Ky|Chri|Glo ", Beginning, {{"Ky", Beginning}, {"Chri", Middle}, {"Glo", Ending}}},
        // The first verse marks its own word end with a blank (a tilde).
        {"Ky |Chri", Beginning, {{"Ky", Single}, {"Chri", Middle}}},
        // A directive carrier does not make the later verses directives.
        {"*|a ", Directive, {{"*", Directive}, {"a", Ending}}},
        {"a|", Single, {{"a", Single}, {"", Middle}}},
        {"a||b", Single, {{"a", Single}, {"", Middle}, {"b", Middle}}},
    };
    for (const VerseCase& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f;
        auto lyrics = f.lyrics(c.text, c.proposed);
        ASSERT_EQ(lyrics.size(), c.expected.size());
        for (size_t i = 0; i < lyrics.size(); ++i) {
            EXPECT_EQ(toUtf8(lyrics[i]->originalText), c.expected[i].first) << i;
            EXPECT_EQ(lyrics[i]->lyricType, c.expected[i].second) << i;
        }
    }
}

TEST(SyllableLyrics, VersesKnowTheirPlaceTheirNotationAndWhereTheyWereWritten) {
    Fixture f;
    // Each verse begins one after the end of the one before as written,
    // trailing blanks and braces included.
    auto lyrics = f.lyrics("ab|c{d}e  |f", Beginning, 10);
    ASSERT_EQ(lyrics.size(), 3u);
    const int positions[] = {10, 13, 21};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lyrics[i]->lyricIndex, i);
        EXPECT_EQ(lyrics[i]->sourceIndex, positions[i]);
        EXPECT_EQ(lyrics[i]->notation, &f.carrier);
    }
}

struct LyricCase {
    const char* text;
    LyricType given;
    const char* kept;
    LyricType type;
    bool forced;
    bool elides;
};

TEST(SyllableLyrics, HyphensBlanksElisionsAndDirectivesAtTheEndOfATextDecideTheType) {
    const LyricCase cases[] = {
        {"Glo-", Ending, "Glo", Middle, true, false},
        {"a-", Single, "a", Beginning, true, false},
        {"ri-", Middle, "ri", Middle, true, false},
        // Only texts longer than one character lose their last character.
        {"-", Single, "-", Single, false, false},
        {" ", Middle, " ", Middle, false, false},
        {"Ky ", Beginning, "Ky", Single, false, false},
        {"ri ", Middle, "ri", Ending, false, false},
        {"e ", Ending, "e", Ending, false, false},
        {"Ky  ", Middle, "Ky ", Ending, false, false},
        {"tu<i>a</i>", Middle, "tu<i>a</i>", Middle, false, true},
        {"ij.", Single, "ij.", Directive, false, false},
        {"iij", Middle, "iij", Directive, false, false},
        {"ij. ", Beginning, "ij.", Directive, false, false},
        {"*", Single, "*", Directive, false, false},
        {"**", Single, "**", Directive, false, false},
        {"*.", Single, "*.", Directive, false, false},
        {"\xE2\x80\xA0", Single, "\xE2\x80\xA0", Directive, false, false},
        {"12.", Single, "12.", Directive, false, false},
        {"3", Middle, "3", Directive, false, false},
        // A directive takes no connector even when one was asked for.
        {"ij.-", Middle, "ij.", Directive, false, false},
        {"IJ.", Single, "IJ.", Single, false, false},
        {"j", Single, "j", Single, false, false},
        {"ji", Single, "ji", Single, false, false},
        {"1a", Single, "1a", Single, false, false},
        {"1..", Single, "1..", Single, false, false},
        {".", Single, ".", Single, false, false},
        {"*a", Single, "*a", Single, false, false},
    };
    for (const LyricCase& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f;
        auto lyric = f.lyric(c.text, c.given);
        EXPECT_EQ(toUtf8(lyric->originalText), c.kept);
        EXPECT_EQ(lyric->lyricType, c.type);
        EXPECT_EQ(lyric->forceConnector, c.forced);
        EXPECT_EQ(lyric->elidesToNext, c.elides);
        EXPECT_EQ(lyric->sourceIndex, 7);
        EXPECT_EQ(lyric->notation, &f.carrier);
    }
}

struct CentringCase {
    const char* text;
    const char* kept;
    int start;
    int length;
};

TEST(SyllableLyrics, BracesCentreOnPositionsOfTheDisplayedText) {
    const CentringCase cases[] = {
        {"f{i}re", "fire", 1, 1},
        {"{fenced}", "fenced", 0, 6},
        {"f{}re", "fre", 1, 0},
        {"f{i}re-", "fire", 1, 1},
        // Unpaired braces stay as text and centre nothing.
        {"f{ire", "f{ire", -1, -1},
        {"a}b{c}", "a}b{c}", -1, -1},
        {"a{b{c}", "ab{c", 1, 3},
        // Markup before the centred letters is not displayed.
        {"<b>f{i}re</b>", "<b>fire</b>", 1, 1},
        {"f<i>{i}</i>re", "f<i>i</i>re", 1, 1},
        {"<i>{fi</i>}re", "<i>fi</i>re", 0, 2},
        // An end that falls in no run stops at the end of the text.
        {"{ab<i>}</i>", "ab<i></i>", 0, 2},
        // A start that falls in no run is kept as written.
        {"{<i>ab</i>}", "<i>ab</i>", 0, 9},
        // Braces inside verbatim blocks belong to its commands: never drawn.
        {"<v>{</v>a{b}", "<v>{</v>ab", 1, 1},
        {"<v>{b}</v>", "<v>{b}</v>", -1, -1},
    };
    for (const CentringCase& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f;
        auto lyrics = f.lyrics(c.text, Single);
        ASSERT_EQ(lyrics.size(), 1u);
        EXPECT_EQ(toUtf8(lyrics[0]->originalText), c.kept);
        EXPECT_EQ(lyrics[0]->centerStartIndex, c.start);
        if (c.start >= 0) EXPECT_EQ(lyrics[0]->centerLength, c.length);
    }
}

TEST(SyllableLyrics, EachVerseCentresOnItsOwnBraces) {
    Fixture f;
    auto lyrics = f.lyrics("pa{t}er|f{i}re", Single);
    ASSERT_EQ(lyrics.size(), 2u);
    EXPECT_EQ(lyrics[0]->centerStartIndex, 2);
    EXPECT_EQ(lyrics[1]->centerStartIndex, 1);
    EXPECT_EQ(lyrics[1]->centerLength, 1);
}

} // namespace
