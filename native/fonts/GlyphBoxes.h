#pragma once

#include "Face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include <hb.h>

#include <optional>

namespace neumora::fonts {

// The ink of glyphs as Skia's glyph cache keeps it: the (hinted) outline's
// control box, emboldened or slanted when synthesised, rounded out to whole
// pixels. The boxes are kept on each face.
class GlyphBoxes {
public:
    // The library must outlive this (it makes the stroker for synthetic bold);
    // fontconfigReady is the face chooser's flag, set once it has started
    // fontconfig (it may never need to).
    GlyphBoxes(FT_Library library, const bool& fontconfigReady);
    ~GlyphBoxes();
    GlyphBoxes(const GlyphBoxes&) = delete;
    GlyphBoxes& operator=(const GlyphBoxes&) = delete;

    GlyphBox box(const FaceUse& use, float size, hb_codepoint_t glyph);

private:
    RenderStyle renderStyle(Face& face, bool named, float size);
    RenderStyle queryRenderStyle(const Face* face, int pixels);
    GlyphBox load(Face& face, float size, FT_F26Dot6 size26, RenderStyle style, const FaceUse& use,
                  hb_codepoint_t glyph);
    void addBoldStroke(const FT_Outline& outline, float size, FT_BBox& cbox);

    FT_Library library_;
    const bool& fontconfigReady_;
    FT_Stroker stroker_ = nullptr;
    std::optional<RenderStyle> defaultStyle_;
};

} // namespace neumora::fonts
