#include "notation/PesSubpunctis.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void PesSubpunctis::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void PesSubpunctis::positionMarkings() {}

} // namespace neumora
