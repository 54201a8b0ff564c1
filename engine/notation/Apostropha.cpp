#include "notation/Apostropha.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Apostropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Apostropha::positionMarkings() {}

} // namespace neumora
