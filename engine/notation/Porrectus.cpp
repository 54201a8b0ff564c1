#include "notation/Porrectus.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Porrectus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Porrectus::positionMarkings() {}

} // namespace neumora
