/*
 * Lays out a two-note clivis with the builder's clivis shape and places the markings of both notes
 * together.
 */
#include "model/Clivis.h"

namespace neumora {

void Clivis::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).withClivis(note(0), note(1));
    finishLayout(ctxt);
}

void Clivis::positionMarkings() {
    positionClivisMarkings(*note(0), *note(1));
}

} // namespace neumora
