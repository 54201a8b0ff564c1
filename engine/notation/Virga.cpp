#include "notation/Virga.h"

namespace neumora {

// Placeholder until the kind's figure is drawn.
void Virga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    finishLayout(ctxt);
}

void Virga::positionMarkings() {}

} // namespace neumora
