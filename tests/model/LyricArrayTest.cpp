/*
 * Exercises LyricArray's static helpers on lists of raw Lyric pointers, one entry per verse, where
 * a null entry is a missing verse. The tests cover edge finding, counting lyrics with text,
 * merging later lists into earlier ones, and handing owned lyrics to a notation. The Fixture
 * places two TextOnly notations at x 100 and 200. Every lyric it makes belongs to one of them, so
 * a lyric's left edge is its notation's x minus its centring offset.
 */
#include "model/LyricArray.h"

#include "PreviewContext.h"
#include "core/Utf.h"
#include "model/Lyric.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace neumora;
using neumora::testing::makePreviewContext;

namespace {

// Two notations on a line, at x 100 and 200, each with lyrics in 17px text
// (8.5 per character).
struct Fixture {
    std::unique_ptr<ChantContext> ctxt = makePreviewContext();
    TextOnly first{0, 0};
    TextOnly second{0, 0};

    Fixture() {
        first.bounds = Rect(100, 0, 10, 10);
        second.bounds = Rect(200, 0, 10, 10);
    }

    // Builds a lyric with source index 0 that points at the given notation. The tests declare
    // lyrics after the Fixture, so the lyrics are destroyed before the notations they point at.
    std::unique_ptr<Lyric> lyric(const std::string& text, TextOnly& notation,
                                 LyricType type = LyricType::SingleSyllable) {
        return std::make_unique<Lyric>(*ctxt, toUtf16(text), type, &notation, 0);
    }
};

} // namespace

TEST(LyricArray, EdgesOverThePresentLyrics) {
    Fixture f;
    // "Do" is centred on its o: it spans 100 - 12.75 to 100 + 4.25;
    // "Domine" at 200 spans 200 - 12.75 to 200 + 38.25
    auto a = f.lyric("Do", f.first);
    auto b = f.lyric("Domine", f.second);
    const LyricArray::List list{a.get(), nullptr, b.get()};
    // The null entry is skipped. The left edge is the smaller left, 87.25 from Do, and the right
    // edge is the larger right, 238.25 from Domine.
    EXPECT_DOUBLE_EQ(LyricArray::getLeft(list), 87.25);
    EXPECT_DOUBLE_EQ(LyricArray::getRight(list, false), 238.25);
}

TEST(LyricArray, RightEdgeCanPresumeAConnector) {
    Fixture f;
    auto ending = f.lyric("Do", f.first, LyricType::EndingSyllable);
    auto starting = f.lyric("Do", f.first, LyricType::BeginningSyllable);
    auto carrying = f.lyric("Do", f.first, LyricType::BeginningSyllable);
    carrying->setNeedsConnector(true);

    // With the flag true, a beginning syllable without a connector gets room for one 8.5 hyphen,
    // while an ending syllable does not. A lyric whose connector is already set is not counted
    // twice, because its box already holds the 8.5.
    EXPECT_DOUBLE_EQ(LyricArray::getRight({ending.get()}, true), 104.25);
    EXPECT_DOUBLE_EQ(LyricArray::getRight({starting.get()}, true), 104.25 + 8.5);
    EXPECT_DOUBLE_EQ(LyricArray::getRight({starting.get()}, false), 104.25);
    // already counted in its box
    EXPECT_DOUBLE_EQ(LyricArray::getRight({carrying.get()}, true), 104.25 + 8.5);
}

TEST(LyricArray, EdgesOfListsWithoutLyrics) {
    Fixture f;
    // An empty list gives NaN from both edges. A list of only nulls returns the start values: the
    // largest double for the left and denorm_min for the right.
    EXPECT_TRUE(std::isnan(LyricArray::getLeft({})));
    EXPECT_TRUE(std::isnan(LyricArray::getRight({}, true)));
    EXPECT_EQ(LyricArray::getLeft({nullptr}), std::numeric_limits<double>::max());
    EXPECT_EQ(LyricArray::getRight({nullptr}, false), std::numeric_limits<double>::denorm_min());

    // right edges that are all negative give the tiny positive start value
    f.first.bounds.x = -100;
    auto a = f.lyric("Do", f.first);
    EXPECT_EQ(LyricArray::getRight({a.get()}, false), std::numeric_limits<double>::denorm_min());
    EXPECT_DOUBLE_EQ(LyricArray::getLeft({a.get()}), -112.75);
}

TEST(LyricArray, CountsOnlyLyricsWithText) {
    Fixture f;
    auto empty = f.lyric("", f.first);
    auto a = f.lyric("a", f.first);
    auto b = f.lyric("b", f.first);
    struct Case {
        LyricArray::List list;
        bool onlyOne;
        int index;
    };
    const Case cases[] = {
        {{}, false, -1},
        {{nullptr, empty.get()}, false, -1},
        {{nullptr, empty.get(), a.get()}, true, 2},
        {{a.get(), b.get()}, false, 0},
        {{empty.get(), nullptr, b.get(), empty.get()}, true, 2},
    };
    // hasOnlyOneLyric is true only when exactly one entry has non-empty text. indexOfLyric gives
    // the first such index, or -1 if there is none. Empty lyrics and nulls both count as absent.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LyricArray::hasOnlyOneLyric(cases[i].list), cases[i].onlyOne);
        EXPECT_EQ(LyricArray::indexOfLyric(cases[i].list), cases[i].index);
    }
}

TEST(LyricArray, MergeKeepsTheLatestTextOfEachVerse) {
    Fixture f;
    auto a1 = f.lyric("a", f.first);
    auto b1 = f.lyric("b", f.first);
    auto empty2 = f.lyric("", f.second);
    auto b2 = f.lyric("c", f.second);
    auto c2 = f.lyric("d", f.second);

    LyricArray::List list{a1.get(), b1.get()};
    // an empty new lyric does not hide the verse's last text, a missing
    // entry keeps it, and a new verse is appended
    LyricArray::mergeIn(list, {empty2.get(), nullptr, c2.get()});
    // Entry by entry: the empty lyric at 0 leaves a1, and the null at 1 leaves b1. c2 at 2 lies
    // past the list's end, so it is appended.
    EXPECT_EQ(list, (LyricArray::List{a1.get(), b1.get(), c2.get()}));

    // b2 has text, so it replaces a1 at index 0 and leaves the other verses alone.
    LyricArray::mergeIn(list, {b2.get()});
    EXPECT_EQ(list, (LyricArray::List{b2.get(), b1.get(), c2.get()}));

    // where the list has nothing, even an empty or missing entry is taken
    LyricArray::List sparse{nullptr};
    // The list's null at 0 takes even the empty lyric. The null past the end is still appended, so
    // the list grows to two entries.
    LyricArray::mergeIn(sparse, {empty2.get(), nullptr});
    EXPECT_EQ(sparse, (LyricArray::List{empty2.get(), nullptr}));
}

TEST(LyricArray, MergesTheLyricsOfNotationsInOrder) {
    Fixture f;
    f.first.lyrics.push_back(f.lyric("a", f.first));
    f.first.lyrics.push_back(f.lyric("b", f.first));
    f.second.lyrics.push_back(f.lyric("c", f.second));
    f.second.lyrics.push_back(nullptr);

    LyricArray::List list;
    // Notations are merged in the order given: the second's c replaces a at 0, and its null leaves
    // b at 1. view returns the raw pointers with nulls kept in place.
    LyricArray::mergeInArray(list, {&f.first, &f.second});
    EXPECT_EQ(list, (LyricArray::List{f.second.lyrics[0].get(), f.first.lyrics[1].get()}));
    EXPECT_EQ(LyricArray::view(f.second.lyrics),
              (LyricArray::List{f.second.lyrics[0].get(), nullptr}));
}

TEST(LyricArray, SetNotationHandsTheLyricsOver) {
    Fixture f;
    std::vector<std::unique_ptr<Lyric>> moved;
    moved.push_back(f.lyric("a", f.first));
    moved.push_back(nullptr);
    Lyric* a = moved[0].get();
    f.second.lyrics.push_back(f.lyric("old", f.second));

    // The notation's old lyric is dropped and the moved list, null included, becomes its lyrics.
    // Each lyric's notation is set to the new one. a is centred on its single character, so its
    // left edge is 200 - 4.25.
    LyricArray::setNotation(std::move(moved), &f.second);
    ASSERT_EQ(f.second.lyrics.size(), 2u);
    EXPECT_EQ(f.second.lyrics[0].get(), a);
    EXPECT_EQ(a->notation, &f.second);
    EXPECT_DOUBLE_EQ(a->getLeft(), 200 - 4.25);

    // A null notation is rejected with logic_error.
    EXPECT_THROW(LyricArray::setNotation({}, nullptr), std::logic_error);
}
