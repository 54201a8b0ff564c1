#include "notation/Distropha.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Distropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Distropha::positionMarkings() {}

} // namespace neumora
