/*
 * Lays out an accidental as a single glyph at its staff position, mapping each accidental type to
 * its glyph.
 */
#include "model/Accidental.h"

#include "drawing/GlyphVisualizer.h"

namespace neumora {

Accidental::Accidental(int staffPosition, AccidentalType accidentalType)
    : staffPosition(staffPosition), accidentalType(accidentalType) {
    // Marked to stay with the next notation, so the line layout keeps it together with the note
    // that follows.
    keepWithNext = true;
}

std::unique_ptr<GlyphVisualizer> Accidental::createGlyphVisualizer(ChantContext& ctxt) const {
    // Anything other than natural or sharp, that is a flat, gets the flat glyph.
    GlyphCode code = accidentalType == AccidentalType::Natural ? GlyphCode::Natural
                     : accidentalType == AccidentalType::Sharp ? GlyphCode::Sharp
                                                               : GlyphCode::Flat;
    auto glyph = std::make_unique<GlyphVisualizer>(ctxt, code);
    glyph->setStaffPosition(ctxt, staffPosition);
    return glyph;
}

void Accidental::performLayout(ChantContext& ctxt) {
    // The base layout empties the visualizers and bounds first, so the glyph added next alone sets
    // the bounds.
    ChantNotationElement::performLayout(ctxt);
    addVisualizer(createGlyphVisualizer(ctxt));
    finishLayout(ctxt);
}

} // namespace neumora
