#include "notation/Trivirga.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Trivirga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Trivirga::positionMarkings() {}

} // namespace neumora
