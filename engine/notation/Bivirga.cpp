#include "notation/Bivirga.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Bivirga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Bivirga::positionMarkings() {}

} // namespace neumora
