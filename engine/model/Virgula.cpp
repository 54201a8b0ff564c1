/*
 * Lays out the virgula as one glyph set at its staff position, then puts the origin at half of
 * bounds.width.
 */
#include "model/Virgula.h"

#include "drawing/GlyphVisualizer.h"

#include <memory>

namespace neumora {

void Virgula::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    auto glyph = std::make_unique<GlyphVisualizer>(ctxt, GlyphCode::Virgula);
    glyph->setStaffPosition(ctxt, staffPosition);
    addVisualizer(std::move(glyph));
    origin.x = bounds.width / 2;
    finishLayout(ctxt);
}

} // namespace neumora
