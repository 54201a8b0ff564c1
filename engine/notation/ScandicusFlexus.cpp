#include "notation/ScandicusFlexus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void ScandicusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void ScandicusFlexus::positionMarkings() {}

} // namespace neumora
