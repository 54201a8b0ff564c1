#pragma once

namespace neumora {

// Notes of the octave by semitone offset from Do. A step is a plain integer:
// a flat applied to Do makes -1, which a pitch keeps as it is.
namespace Step {
enum : int {
    Do = 0,
    Du = 1,
    Re = 2,
    Me = 3,
    Mi = 4,
    Fa = 5,
    Fu = 6,
    So = 7,
    La = 9,
    Te = 10,
    Ti = 11,
};
// The step's name ("Do", "Te", ...), or nullptr for a value no step has.
const char* name(int step);
} // namespace Step

} // namespace neumora
