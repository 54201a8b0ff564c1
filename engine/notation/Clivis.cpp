#include "notation/Clivis.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Clivis::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Clivis::positionMarkings() {}

} // namespace neumora
