/*
 * Lays out a text-only place: it leaves a fixed room of 0 after itself, holds one GlyphCode::None
 * visualizer and keeps its origin at 0,0.
 */
#include "model/TextOnly.h"

#include "drawing/GlyphVisualizer.h"

namespace neumora {

TextOnly::TextOnly(int sourceIndex, int sourceLength) : sourceLength(sourceLength) {
    this->sourceIndex = sourceIndex;
    trailingSpace = TrailingSpace::fixed(0);
}

void TextOnly::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    addVisualizer(std::make_unique<GlyphVisualizer>(ctxt, GlyphCode::None));
    origin = Point{0, 0};
    finishLayout(ctxt);
}

} // namespace neumora
