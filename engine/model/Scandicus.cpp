/*
 * Lays out a three-note scandicus in two forms, chosen by whether the third note is a virga.
 */
#include "model/Scandicus.h"

namespace neumora {

void Scandicus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    if (hasVirgaForm()) {
        build(ctxt).withPodatus(note(0), note(1)).virgaAt(note(2));
    } else {
        // In the punctum-then-podatus form only a quilisma first note keeps its shape; any other
        // shape is drawn as a square punctum.
        GlyphCode first = note(0)->shape == NoteShape::Quilisma ? GlyphCode::Quilisma
                                                                : GlyphCode::PunctumQuadratum;
        build(ctxt).noteAt(note(0), first).withPodatus(note(1), note(2));
    }
    finishLayout(ctxt);
}

void Scandicus::positionMarkings() {
    if (hasVirgaForm()) {
        positionPodatusMarkings(*note(0), *note(1));
        positionEpisemataAbove(*note(2));
    } else {
        positionEpisemataBelow(*note(0));
        positionPodatusMarkings(*note(1), *note(2));
    }
}

} // namespace neumora
