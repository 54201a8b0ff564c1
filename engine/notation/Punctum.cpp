#include "notation/Punctum.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Punctum::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Punctum::positionMarkings() {}

} // namespace neumora
