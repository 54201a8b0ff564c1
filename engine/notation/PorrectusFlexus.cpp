#include "notation/PorrectusFlexus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void PorrectusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void PorrectusFlexus::positionMarkings() {}

} // namespace neumora
