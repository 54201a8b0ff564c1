#include "notation/TorculusResupinus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void TorculusResupinus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void TorculusResupinus::positionMarkings() {}

} // namespace neumora
