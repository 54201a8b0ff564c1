/*
 * Turns a recorded trailing space into a width from the context's current spacing: Multiple 2 with
 * intraNeumeSpacing 5 gives 10.
 */
#include "model/TrailingSpace.h"

#include "drawing/ChantContext.h"

namespace neumora {

double TrailingSpace::evaluate(const ChantContext& ctxt) const {
    switch (form) {
    case Form::Default:
        return ctxt.intraNeumeSpacing * ctxt.interSyllabicMultiplier;
    case Form::ForAccidental:
        return ctxt.intraNeumeSpacing * ctxt.accidentalSpaceMultiplier;
    case Form::Multiple:
        return ctxt.intraNeumeSpacing * value;
    case Form::Fixed:
        return value;
    }
    return value;
}

} // namespace neumora
