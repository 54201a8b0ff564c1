#include "notation/PunctaInclinata.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void PunctaInclinata::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void PunctaInclinata::positionMarkings() {}

} // namespace neumora
