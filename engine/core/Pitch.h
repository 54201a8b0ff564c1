#pragma once

#include "core/Step.h"

namespace neumora {

// A note's pitch: a step and an octave, compared by octave x 12 + step.
class Pitch {
public:
    int step = Step::Do;
    int octave = 0;

    Pitch() = default;
    Pitch(int step, int octave) : step(step), octave(octave) {}
    // From a semitone number: the step lands in 0..11.
    static Pitch fromInt(int semitones);

    int toInt() const { return octave * 12 + step; }
    Pitch transpose(int semitones) const { return fromInt(toInt() + semitones); }
    bool isHigherThan(const Pitch& p) const { return toInt() > p.toInt(); }
    bool isLowerThan(const Pitch& p) const { return toInt() < p.toInt(); }
    bool equals(const Pitch& p) const { return toInt() == p.toInt(); }

    // Diatonic place (0..6 upwards from Do) of a step; Du, Me, Fu, Te share
    // the place of their neighbour below or above as chant expects.
    static int stepToStaffOffset(int step);
    // The natural step at a diatonic place; any integer offset is accepted.
    static int staffOffsetToStep(int offset);
};

} // namespace neumora
