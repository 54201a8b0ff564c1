#include "notation/Oriscus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Oriscus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Oriscus::positionMarkings() {}

} // namespace neumora
