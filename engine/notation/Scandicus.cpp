#include "notation/Scandicus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Scandicus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Scandicus::positionMarkings() {}

} // namespace neumora
