/*
 * Lays out a single virga and places its note's episemata above it.
 */
#include "model/Virga.h"

namespace neumora {

void Virga::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt).virgaAt(note(0));
    finishLayout(ctxt);
}

void Virga::positionMarkings() {
    positionEpisemataAbove(*note(0));
}

} // namespace neumora
