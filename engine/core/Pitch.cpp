/*
 * Converts between semitone counts, chromatic steps and staff offsets. stepOffsets gives each of
 * the twelve steps one of seven staff positions, with several steps sharing a position.
 * offsetSteps maps each position back to one step.
 */
#include "core/Pitch.h"

#include <cmath>

namespace neumora {

namespace {
constexpr int stepOffsets[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6};
constexpr int offsetSteps[7] = {Step::Do, Step::Re, Step::Mi, Step::Fa,
                                Step::So, Step::La, Step::Ti};
} // namespace

const char* Step::name(int step) {
    switch (step) {
    case Do:
        return "Do";
    case Du:
        return "Du";
    case Re:
        return "Re";
    case Me:
        return "Me";
    case Mi:
        return "Mi";
    case Fa:
        return "Fa";
    case Fu:
        return "Fu";
    case So:
        return "So";
    case La:
        return "La";
    case Te:
        return "Te";
    case Ti:
        return "Ti";
    default:
        return nullptr;
    }
}

Pitch Pitch::fromInt(int semitones) {
    // floor rounds toward minus infinity, so -1 gives octave -1 and step 11, where integer
    // division would give octave 0.
    int octave = static_cast<int>(std::floor(semitones / 12.0));
    return Pitch(semitones - 12 * octave, octave);
}

int Pitch::stepToStaffOffset(int step) {
    // Steps outside 0..11 (a flattened Do) wrap onto the octave's table.
    return stepOffsets[((step % 12) + 12) % 12];
}

int Pitch::staffOffsetToStep(int offset) {
    // Adding 7 until the value is non-negative makes -1 land on the same step as 6.
    while (offset < 0)
        offset += 7;
    return offsetSteps[offset % 7];
}

} // namespace neumora
