/*
 * Tests the mapping between the twelve semitone steps and the seven staff positions. It also tests
 * Pitch's integer form, transposition and comparisons.
 */
#include "core/Pitch.h"

#include <gtest/gtest.h>

using namespace neumora;

// Twelve semitones fold onto seven staff offsets: steps 0 and 1 share offset 0, and steps 10 and
// 11 share offset 6.
TEST(Pitch, StaffOffsetsOfEverySemitone) {
    const int expected[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6};
    for (int step = 0; step < 12; ++step)
        EXPECT_EQ(Pitch::stepToStaffOffset(step), expected[step]) << "step " << step;
}

// Offsets wrap every 7 in both directions, so 7 and -14 are Do, and -1 and -8 are Ti.
TEST(Pitch, StepOfAStaffOffset) {
    const std::pair<int, int> cases[] = {
        {0, Step::Do},  {6, Step::Ti},  {7, Step::Do},  {9, Step::Mi},
        {-1, Step::Ti}, {-3, Step::So}, {-8, Step::Ti}, {-14, Step::Do},
    };
    for (auto [offset, step] : cases)
        EXPECT_EQ(Pitch::staffOffsetToStep(offset), step) << "offset " << offset;
}

// toInt counts 12 per octave plus the step, so octave 2 with step -1 gives 23. Going back, -1
// becomes octave -1, step Ti.
TEST(Pitch, IntegerValueAndConstruction) {
    Pitch flattenedDo(-1, 2);
    EXPECT_EQ(flattenedDo.step, -1);
    EXPECT_EQ(flattenedDo.toInt(), 23);

    Pitch fromInt = Pitch::fromInt(-1);
    EXPECT_EQ(fromInt.octave, -1);
    EXPECT_EQ(fromInt.step, Step::Ti);

    // La in octave 3 raised by 3 semitones crosses into octave 4 as Do.
    Pitch a(Step::La, 3);
    EXPECT_EQ(a.transpose(3).step, Step::Do);
    EXPECT_EQ(a.transpose(3).octave, 4);
    EXPECT_TRUE(a.isHigherThan(Pitch(Step::So, 3)));
    EXPECT_TRUE(a.isLowerThan(Pitch(Step::Do, 4)));
    EXPECT_TRUE(Pitch(Step::Do, 1).equals(Pitch(12 + Step::Do, 0)));
    EXPECT_STREQ(Step::name(Step::Te), "Te");
    EXPECT_EQ(Step::name(8), nullptr);
}
