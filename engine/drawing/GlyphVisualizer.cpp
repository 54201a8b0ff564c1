/*
 * Ties a laid-out box to one glyph of the table. setGlyph registers the glyph's shared def and
 * sizes the box, setStaffPosition moves it vertically, and createSvgNode writes a use element
 * pointing at that def.
 */
#include "drawing/GlyphVisualizer.h"

#include "core/NumberFormat.h"
#include "drawing/ChantContext.h"
#include "drawing/SvgSource.h"

#include <string>

namespace neumora {

GlyphVisualizer::GlyphVisualizer(ChantContext& ctxt, GlyphCode code) {
    setGlyph(ctxt, code);
}

void GlyphVisualizer::setGlyph(ChantContext& ctxt, GlyphCode code) {
    // The def is registered only on the first call or when the code changes, but the box is
    // rebuilt every time so that the current glyphScaling applies.
    if (!glyph || code != glyphCode) {
        glyphCode = code;
        glyph = &Glyphs::get(code);
        ctxt.useGlyph(code);
        align = glyph->align;
    }
    double s = ctxt.glyphScaling;
    origin = Point{glyph->originX * s, glyph->originY * s};
    // The top is minus origin.y, so the reference point sits at height 0. For example, originY 50
    // at scaling 1/16 gives origin.y 3.125 and a top of -3.125.
    bounds = Rect(0, -origin.y, glyph->width * s, glyph->height * s);
}

void GlyphVisualizer::setStaffPosition(const ChantContext& ctxt, double staffPosition) {
    bounds.y = ctxt.calculateHeightFromStaffPosition(staffPosition) - origin.y;
}

SvgNodePtr GlyphVisualizer::createSvgNode(ChantContext& ctxt, const SvgSource* source) {
    const char* name = glyphCodeName(glyphCode);
    std::string cls;
    std::optional<int> noteIndex;
    if (source) noteIndex = source->getNoteIndex();
    if (noteIndex) {
        cls = "note";
        if (source->belongsToNeume()) {
            // Within a neume, a Porrectus glyph is marked as a porrectus start and a None glyph as
            // its end.
            if (std::string_view(name).substr(0, 9) == "Porrectus")
                cls += " porrectus porrectus-start";
            else if (glyphCode == GlyphCode::None)
                cls += " porrectus porrectus-end";
        }
    }
    std::optional<std::string> sourceIndex, elementIndex, id, transform;
    if (source) {
        if (auto i = source->getSourceIndex()) sourceIndex = std::to_string(*i);
        if (auto i = source->getElementIndex()) elementIndex = std::to_string(*i);
        // Note ids count from 1, so note index 0 becomes noteIdPrefix followed by "1".
        if (noteIndex) id = ctxt.noteIdPrefix + std::to_string(*noteIndex + 1);
    }
    double x = bounds.x + origin.x;
    double y = bounds.y + origin.y;
    // With unscaled defs the use element carries the scale instead, so its position is divided
    // back into glyph units. For example, x 6.25 at scaling 1/16 becomes 100.
    if (!ctxt.scaleDefs) {
        x /= ctxt.glyphScaling;
        y /= ctxt.glyphScaling;
        transform = "scale(" + formatNumber(ctxt.glyphScaling) + ")";
    }
    return createNode("use", {{"xlink:href", std::string("#") + name},
                              {"class", cls},
                              {"source-index", sourceIndex},
                              {"element-index", elementIndex},
                              {"id", id},
                              {"x", x},
                              {"y", y},
                              {"transform", transform}});
}

} // namespace neumora
