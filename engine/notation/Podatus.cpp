#include "notation/Podatus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Podatus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Podatus::positionMarkings() {}

} // namespace neumora
