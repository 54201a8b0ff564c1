#include "notation/PesQuassus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void PesQuassus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void PesQuassus::positionMarkings() {}

} // namespace neumora
