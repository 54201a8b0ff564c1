#pragma once

#include "drawing/ChantLayoutElement.h"
#include "drawing/Glyph.h"

namespace neumora {

class SvgSource;

// One glyph of the font placed in the drawing, as a use of its shared def.
// Its box follows the glyph's metrics at the context's glyph scaling.
class GlyphVisualizer : public ChantLayoutElement {
public:
    GlyphCode glyphCode = GlyphCode::None;
    const Glyph* glyph = nullptr;
    GlyphAlign align = GlyphAlign::Left;

    GlyphVisualizer(ChantContext& ctxt, GlyphCode code);

    void setGlyph(ChantContext& ctxt, GlyphCode code);
    // Puts the reference point at the height of a staff position.
    void setStaffPosition(const ChantContext& ctxt, double staffPosition);

    SvgNodePtr createSvgNode(ChantContext& ctxt) override { return createSvgNode(ctxt, nullptr); }
    SvgNodePtr createSvgNode(ChantContext& ctxt, const SvgSource* source);
    SvgNodePtr createSvgNodeFor(ChantContext& ctxt, const SvgSource* source) override {
        return createSvgNode(ctxt, source);
    }
};

} // namespace neumora
