/*
 * Supplies the Fa step and a copy of the same kind that shares the default accidental.
 */
#include "model/FaClef.h"

#include "core/Step.h"

namespace neumora {

int FaClef::clefStep() const {
    return Step::Fa;
}

std::unique_ptr<Clef> FaClef::makeSameKind() const {
    return std::make_unique<FaClef>(staffPosition, octave, defaultAccidental);
}

} // namespace neumora
