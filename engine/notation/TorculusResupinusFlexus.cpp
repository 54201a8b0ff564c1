#include "notation/TorculusResupinusFlexus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void TorculusResupinusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void TorculusResupinusFlexus::positionMarkings() {}

} // namespace neumora
