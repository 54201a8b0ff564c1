/*
 * Lays out a two-note podatus with the shared podatus builder and marking helpers.
 */
#include "model/Podatus.h"

namespace neumora {

void Podatus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).withPodatus(note(0), note(1));
    finishLayout(ctxt);
}

void Podatus::positionMarkings() {
    positionPodatusMarkings(*note(0), *note(1));
}

} // namespace neumora
