/*
 * Lays out a two-note rising neume whose lower note is an oriscus or a square punctum.
 */
#include "model/PesQuassus.h"

namespace neumora {

void PesQuassus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    Note* lower = note(0);
    Note* upper = note(1);
    auto builder = build(ctxt);
    builder.noteAt(lower, lower->shape == NoteShape::Oriscus ? GlyphCode::OriscusAsc
                                                             : GlyphCode::PunctumQuadratum);
    // A step of exactly one staff position, say 4 to 5, draws the upper note as a virga; larger
    // leaps draw two puncta joined by a line from the lower one.
    if (upper->staffPosition == lower->staffPosition + 1) {
        builder.virgaAt(upper);
    } else {
        builder.noteAt(upper, upper->liquescent == LiquescentType::LargeDescending
                                  ? GlyphCode::PunctumQuadratumDesLiquescent
                                  : GlyphCode::PunctumQuadratum);
        builder.withLineEndingAt(lower);
    }
    finishLayout(ctxt);
}

// Its markings keep the sides the source gave them.
void PesQuassus::positionMarkings() {}

} // namespace neumora
