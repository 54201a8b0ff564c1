#include "notation/Tristropha.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Tristropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Tristropha::positionMarkings() {}

} // namespace neumora
