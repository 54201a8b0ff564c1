#include "notation/Climacus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Climacus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Climacus::positionMarkings() {}

} // namespace neumora
