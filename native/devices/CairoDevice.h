#pragma once

#include "DrawingStyle.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace neumora {

class NativeTextMeasurer;
class SvgNode;
namespace fonts {
class Face;
}

// Draws the engine's finished drawing (the tree the SVG writer writes) on a
// cairo surface: the second output device beside the SVG writer, so that
// the PDF and PNG of a chant are the same drawing as its SVG. Shapes are
// traced as the SVG says; text is laid glyph by glyph from the measurer's
// own shaping, in the faces it measured with, so that it stands exactly
// where the layout put it and stays real text in a PDF.
class CairoDevice {
public:
    explicit CairoDevice(NativeTextMeasurer& measurer);
    ~CairoDevice();
    CairoDevice(const CairoDevice&) = delete;
    CairoDevice& operator=(const CairoDevice&) = delete;

    // Reads the drawing's definitions and style sheet; call before drawing.
    void prepare(const SvgNode& root);
    // Draws the root's content in its own user units (the view box's
    // coordinates; the caller maps them onto the page); with only, just
    // that element of it, where it stands in the whole.
    void drawContent(cairo_t* cr, const SvgNode& root, const SvgNode* only = nullptr);

private:
    void drawElement(cairo_t* cr, const SvgNode& node, const DrawingStyle& style);
    void drawChildren(cairo_t* cr, const SvgNode& node, const DrawingStyle& style);
    void drawText(cairo_t* cr, const SvgNode& text, const DrawingStyle& style);
    void paint(cairo_t* cr, const DrawingStyle& style, bool fillable);
    cairo_font_face_t* fontFace(const fonts::Face& face, bool fakeBold, bool fakeItalic);

    NativeTextMeasurer& measurer_;
    DrawingStyle::Sheet sheet_;
    std::map<std::string, const SvgNode*, std::less<>> definitions_;
    struct FontKey {
        const fonts::Face* face;
        bool bold, italic;
        bool operator<(const FontKey& o) const {
            return std::tie(face, bold, italic) < std::tie(o.face, o.bold, o.italic);
        }
    };
    std::map<FontKey, cairo_font_face_t*> fonts_;
    // While drawing one element only: the elements on the way to it.
    std::vector<const SvgNode*> path_;
    const SvgNode* only_ = nullptr;
};

} // namespace neumora
