#include "notation/Torculus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Torculus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Torculus::positionMarkings() {}

} // namespace neumora
