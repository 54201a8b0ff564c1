/*
 * Supplies the Do step and a copy of the same kind that shares the default accidental.
 */
#include "model/DoClef.h"

#include "core/Step.h"

namespace neumora {

int DoClef::clefStep() const {
    return Step::Do;
}

std::unique_ptr<Clef> DoClef::makeSameKind() const {
    return std::make_unique<DoClef>(staffPosition, octave, defaultAccidental);
}

} // namespace neumora
