/*
 * Tests how Latin finds the vowel segment of a syllable: where the vowel group starts and how many
 * characters it takes. It also tests that the language is found under the key "latin".
 */
#include "core/Latin.h"

#include <gtest/gtest.h>

using namespace neumora;

// Each case gives the text, the search start, and the expected start index and length. "qui"
// yields 2 and 1, because the u after q is not the vowel. "cui" yields 1 and 2, taking u and i
// together, and "quae" yields 2 and 2 for the pair ae.
TEST(Latin, VowelSegments) {
    struct Case {
        std::u16string text;
        int from, start, length;
    };
    const Case cases[] = {
        {u"ky", 0, 1, 1},       {u"De", 0, 1, 1},    {u"us", 0, 0, 1},  {u"iam", 0, 1, 1},
        {u"in", 0, 0, 1},       {u"qui", 0, 2, 1},   {u"gui", 0, 2, 1}, {u"quae", 0, 2, 2},
        {u"quia", 0, 2, 1},     {u"cui", 0, 1, 2},   {u"cae", 0, 1, 2}, {u"eu", 0, 0, 2},
        {u"sanc", 0, 1, 1},     {u"Kýrie", 0, 1, 1}, {u"AE", 0, 0, 2},  {u"tu us", 3, 3, 1},
        {u"alleluia", 0, 0, 1}, {u"ia", 0, 1, 1},    {u"cáu", 0, 1, 2}, {u"ǽ", 0, 0, 1},
        {u"ij", 0, 0, 1},       {u"QUI", 0, 2, 1},   {u"Gau", 0, 1, 2}, {u"sæ", 0, 1, 1},
    };
    for (const auto& c : cases) {
        VowelSegment v = Latin::instance().findVowelSegment(c.text, c.from);
        EXPECT_TRUE(v.found);
        // (&c - cases) is the case's position in the array, printed to name a failing case.
        EXPECT_EQ(v.startIndex, c.start) << "case index " << (&c - cases);
        EXPECT_EQ(v.length, c.length) << "case index " << (&c - cases);
    }
}

// Text without a vowel, empty text, and a start at or past the end all report found false, with -1
// for both start and length.
TEST(Latin, NothingFound) {
    const std::pair<std::u16string, int> cases[] = {
        {u"xps", 0}, {u"", 0}, {u"ab", 2}, {u"ab", 7}, {u"*", 0}, {u"123", 0}, {u"†", 0},
    };
    for (const auto& [text, from] : cases) {
        VowelSegment v = Latin::instance().findVowelSegment(text, from);
        EXPECT_FALSE(v.found);
        EXPECT_EQ(v.startIndex, -1);
        EXPECT_EQ(v.length, -1);
    }
}

// find takes the lowercase key and returns the single Latin instance, whose display name is
// capitalised. An unknown key gives null.
TEST(Latin, LanguageTable) {
    ASSERT_EQ(Language::find("latin"), &Latin::instance());
    EXPECT_EQ(Language::find("latin")->name, "Latin");
    EXPECT_FALSE(Latin::instance().centerNeume);
    EXPECT_EQ(Language::find("greek"), nullptr);
}
