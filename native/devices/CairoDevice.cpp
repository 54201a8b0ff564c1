/*
 * Draws a tree of SvgNode elements onto a cairo context. prepare has to run first: it gathers the
 * style sheets and the nodes with an id, which drawing needs for styles and for use references.
 * drawContent then walks the tree through drawElement, which gives each element its inherited
 * DrawingStyle and wraps its transform in a cairo save and restore. Text is laid out with the
 * measurer's shapeText, so the glyphs drawn are the ones that were measured. Font faces are opened
 * in a FreeType library of the device's own and cached until the device is destroyed.
 */
#include "CairoDevice.h"

#include "NativeTextMeasurer.h"
#include "PathData.h"
#include "core/Utf.h"
#include "drawing/SvgNode.h"
#include "fonts/BundledFaces.h"
#include "fonts/Face.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace neumora {

namespace {

// A missing, empty, non-numeric or non-finite attribute gives the fallback. strtod reads only the
// leading number, so "12px" reads as 12.
double number(const SvgNode& node, std::string_view name, double fallback = 0) {
    const std::string* value = node.getAttribute(name);
    if (!value || value->empty()) return fallback;
    char* end = nullptr;
    double read = std::strtod(value->c_str(), &end);
    return end == value->c_str() || !std::isfinite(read) ? fallback : read;
}

// Applies an SVG transform list (translate, scale, rotate, matrix).
void applyTransform(cairo_t* cr, std::string_view list) {
    // Each pass handles one "name(arguments)" item and removes it from the list; the loop stops at
    // the first missing or misordered parenthesis. Unknown names, or too few numbers, are passed
    // over. For "translate(10) scale(2)": translate(10, 0), then scale(2, 2).
    while (true) {
        size_t open = list.find('(');
        size_t close = list.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            return;
        std::string_view name = list.substr(0, open);
        while (!name.empty() && (name.front() == ' ' || name.front() == ','))
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        std::string arguments(list.substr(open + 1, close - open - 1));
        double v[6] = {0, 0, 0, 0, 0, 0};
        int n = 0;
        const char* p = arguments.c_str();
        // Reads up to six numbers separated by spaces or commas and stops at the first text that
        // is not a number.
        while (n < 6) {
            while (*p == ' ' || *p == ',')
                ++p;
            char* end = nullptr;
            double read = std::strtod(p, &end);
            if (end == p) break;
            v[n++] = read;
            p = end;
        }
        if (name == "translate" && n >= 1) {
            cairo_translate(cr, v[0], n >= 2 ? v[1] : 0);
        } else if (name == "scale" && n >= 1) {
            cairo_scale(cr, v[0], n >= 2 ? v[1] : v[0]);
        } else if (name == "rotate" && n >= 1) {
            // rotate(a, cx, cy) turns about (cx, cy) by moving there, rotating and moving back.
            // The angle is in degrees, so 90 becomes π/2.
            if (n >= 3) cairo_translate(cr, v[1], v[2]);
            cairo_rotate(cr, v[0] * M_PI / 180);
            if (n >= 3) cairo_translate(cr, -v[1], -v[2]);
        } else if (name == "matrix" && n == 6) {
            cairo_matrix_t m;
            cairo_matrix_init(&m, v[0], v[1], v[2], v[3], v[4], v[5]);
            cairo_transform(cr, &m);
        }
        list.remove_prefix(close + 1);
    }
}

FT_Library deviceLibrary() {
    // The device's own FreeType, apart from the measurer's: cairo sets sizes
    // on the faces it draws with, which must not disturb the measuring.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        // The lambda runs only once. If initialisation fails the library stays null, and fontFace
        // then returns null for every face.
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return library;
}

// Only this object's address matters; cairo uses it as the key for the attached FT_Face.
const cairo_user_data_key_t faceKey{};

// cairo calls this when it destroys the font face, so the FT_Face lives exactly as long as cairo's
// face.
void doneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// One tspan's glyphs, placed in its text chunk.
struct Piece {
    std::u16string text;
    DrawingStyle style;
    std::vector<fonts::PlacedGlyph> glyphs;
    double x = 0; // from the chunk's start
    double y = 0; // the baseline
    double scaleX = 1;
};

} // namespace

CairoDevice::CairoDevice(NativeTextMeasurer& measurer) : measurer_(measurer) {}

CairoDevice::~CairoDevice() {
    for (auto& entry : fonts_)
        cairo_font_face_destroy(entry.second);
}

// Walks the tree with an explicit stack rather than recursion. emplace does not replace an id that
// is already recorded.
void CairoDevice::prepare(const SvgNode& root) {
    std::vector<const SvgNode*> stack{&root};
    while (!stack.empty()) {
        const SvgNode* node = stack.back();
        stack.pop_back();
        if (node->name == "style") sheet_.add(node->text);
        if (const std::string* id = node->getAttribute("id")) definitions_.emplace(*id, node);
        for (const auto& child : node->children)
            stack.push_back(child.get());
    }
}

namespace {

// On success path holds every node from the root down to the target, both included. On failure it
// is left as it was on entry.
bool findPath(const SvgNode& node, const SvgNode* target, std::vector<const SvgNode*>& path) {
    path.push_back(&node);
    if (&node == target) return true;
    for (const auto& child : node.children)
        if (findPath(*child, target, path)) return true;
    path.pop_back();
    return false;
}

} // namespace

// When only is given, the way to it is recorded in path_. If only is not in the tree, nothing is
// drawn.
void CairoDevice::drawContent(cairo_t* cr, const SvgNode& root, const SvgNode* only) {
    path_.clear();
    only_ = only;
    if (only && !findPath(root, only, path_)) return;
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting and hinted metrics are off, so glyphs land at the unrounded positions the measurer
    // reported.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    drawChildren(cr, root, DrawingStyle().of(root, sheet_));
    only_ = nullptr;
}

void CairoDevice::drawChildren(cairo_t* cr, const SvgNode& node, const DrawingStyle& style) {
    for (const auto& child : node.children)
        drawElement(cr, *child, style);
}

void CairoDevice::drawElement(cairo_t* cr, const SvgNode& node, const DrawingStyle& inherited) {
    const std::string& name = node.name;
    if (name == "defs" || name == "style" || name == "title" || name == "desc") return;
    if (const std::string* display = node.getAttribute("display"); display && *display == "none")
        return;
    // Drawing one element: only the way to it, then all of it.
    if (only_ && std::find(path_.begin(), path_.end(), &node) == path_.end()) return;
    const SvgNode* only = only_;
    if (&node == only_) only_ = nullptr;
    const DrawingStyle style = inherited.of(node, sheet_);
    // This save, paired with the restore at 715, keeps the transform and any path state from
    // leaking into siblings.
    cairo_save(cr);
    if (const std::string* transform = node.getAttribute("transform"))
        applyTransform(cr, *transform);
    if (name == "g" || name == "svg" || name == "a") {
        drawChildren(cr, node, style);
    } else if (name == "path") {
        if (const std::string* d = node.getAttribute("d")) {
            PathData::trace(cr, *d);
            paint(cr, style, true);
        }
    } else if (name == "rect") {
        const double w = number(node, "width"), h = number(node, "height");
        if (w > 0 && h > 0) {
            cairo_rectangle(cr, number(node, "x"), number(node, "y"), w, h);
            paint(cr, style, true);
        }
    } else if (name == "line") {
        cairo_move_to(cr, number(node, "x1"), number(node, "y1"));
        cairo_line_to(cr, number(node, "x2"), number(node, "y2"));
        // A line has no inside, so it is only stroked, never filled.
        paint(cr, style, false);
    } else if (name == "circle" || name == "ellipse") {
        // A circle uses r for both radii. A zero or negative radius draws nothing.
        const double rx = number(node, name == "circle" ? "r" : "rx");
        const double ry = name == "circle" ? rx : number(node, "ry");
        if (rx > 0 && ry > 0) {
            // The path is traced under the scaling, but the scaling is dropped before painting.
            // Otherwise the stroke width would be stretched unevenly.
            cairo_save(cr);
            cairo_translate(cr, number(node, "cx"), number(node, "cy"));
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            paint(cr, style, true);
        }
    } else if (name == "use") {
        const std::string* href = node.getAttribute("xlink:href");
        if (!href) href = node.getAttribute("href");
        // Only same-document references such as "#id" resolve; a bare "#" is rejected. The
        // referenced node is drawn with the use element's style as its inheritance, shifted by the
        // use element's x and y.
        if (href && href->size() > 1 && (*href)[0] == '#') {
            auto found = definitions_.find(std::string_view(*href).substr(1));
            if (found != definitions_.end()) {
                cairo_translate(cr, number(node, "x"), number(node, "y"));
                drawElement(cr, *found->second, style);
            }
        }
    } else if (name == "text") {
        drawText(cr, node, style);
    }
    cairo_restore(cr);
    only_ = only;
}

// Fill and stroke both keep the path so each can use it. The path is cleared afterwards, so the
// next element starts empty. A stroke width of zero means no stroke.
void CairoDevice::paint(cairo_t* cr, const DrawingStyle& style, bool fillable) {
    if (fillable && !style.fill.none) {
        cairo_set_source_rgb(cr, style.fill.red, style.fill.green, style.fill.blue);
        cairo_fill_preserve(cr);
    }
    if (!style.stroke.none && style.strokeWidth > 0) {
        cairo_set_source_rgb(cr, style.stroke.red, style.stroke.green, style.stroke.blue);
        cairo_set_line_width(cr, style.strokeWidth);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

cairo_font_face_t* CairoDevice::fontFace(const fonts::Face& face, bool fakeBold, bool fakeItalic) {
    // The cache key is the face's address plus both synthetic flags, so one face can have up to
    // four cairo faces.
    FontKey key{&face, fakeBold, fakeItalic};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    cairo_font_face_t* result = nullptr;
    FT_Face ft = nullptr;
    FT_Library library = deviceLibrary();
    bool opened = false;
    // Bundled faces open from their bytes in memory; the others open from their file and face
    // index.
    if (library && face.bundled)
        opened = FT_New_Memory_Face(library, face.bundled->data,
                                    static_cast<FT_Long>(face.bundled->size), 0, &ft) == 0;
    else if (library)
        opened = FT_New_Face(library, face.file.c_str(), face.index, &ft) == 0;
    if (opened) {
        // FT_LOAD_NO_HINTING matches the unhinted font options set in drawContent.
        result = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
        // If the FT_Face cannot be attached, both objects are released here, because no destroy
        // callback would free it later.
        if (cairo_font_face_set_user_data(result, &faceKey, ft, doneFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(result);
            FT_Done_Face(ft);
            result = nullptr;
        } else {
            unsigned synthesize = (fakeBold ? CAIRO_FT_SYNTHESIZE_BOLD : 0) |
                                  (fakeItalic ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
            if (synthesize) cairo_ft_font_face_set_synthesize(result, synthesize);
        }
    }
    // A failure is cached as null too, so a face that cannot be opened is not tried again, and its
    // text is skipped.
    fonts_[key] = result;
    return result;
}

// A text element: its tspans (or its own text) in chunks, each chunk
// starting where an x is given and anchored as a whole, each piece shaped
// in its own style exactly as it was measured.
void CairoDevice::drawText(cairo_t* cr, const SvgNode& text, const DrawingStyle& style) {
    // A chunk collects pieces until a new x or the end; pen is the chunk's width so far.
    double x = number(text, "x"), y = number(text, "y");
    std::vector<Piece> chunk;
    double chunkX = x, pen = 0;

    // The anchor comes from the text element's style and uses the whole chunk's width. With
    // "middle" and pen 40, every piece shifts left by 20.
    auto flush = [&] {
        double shift = 0;
        if (style.textAnchor == "middle")
            shift = -pen / 2;
        else if (style.textAnchor == "end")
            shift = -pen;
        for (const Piece& piece : chunk) {
            // A piece with no fill or no glyphs is not drawn, but its width was already added to
            // pen.
            if (piece.style.fill.none || piece.glyphs.empty()) continue;
            cairo_set_source_rgb(cr, piece.style.fill.red, piece.style.fill.green,
                                 piece.style.fill.blue);
            const double originX = chunkX + shift + piece.x;
            // Runs of glyphs in one face at one size.
            size_t start = 0;
            const auto& g = piece.glyphs;
            // The text each glyph stands for, when the glyphs keep to the
            // text's order in one face: then the PDF knows the text of
            // every glyph (ligatures included).
            bool oneRun = true, ordered = true;
            // oneRun means every glyph shares the first glyph's face, size and synthetic flags.
            // ordered means clusters never decrease and the last one lies inside the text.
            for (size_t i = 1; i < g.size(); ++i) {
                oneRun = oneRun && g[i].use.face == g[0].use.face && g[i].size == g[0].size &&
                         g[i].use.fakeBold == g[0].use.fakeBold &&
                         g[i].use.fakeItalic == g[0].use.fakeItalic;
                ordered = ordered && g[i].cluster >= g[i - 1].cluster;
            }
            ordered = ordered && g.back().cluster < piece.text.size();
            // Splits the glyphs into runs that share face, size and synthetic flags. Each run gets
            // its own font face and font matrix.
            while (start < g.size()) {
                size_t end = start + 1;
                while (end < g.size() && g[end].use.face == g[start].use.face &&
                       g[end].size == g[start].size &&
                       g[end].use.fakeBold == g[start].use.fakeBold &&
                       g[end].use.fakeItalic == g[start].use.fakeItalic)
                    ++end;
                cairo_font_face_t* face =
                    fontFace(*g[start].use.face, g[start].use.fakeBold, g[start].use.fakeItalic);
                if (face) {
                    cairo_set_font_face(cr, face);
                    cairo_matrix_t matrix;
                    // The horizontal size is multiplied by scaleX, so glyph shapes stretch along
                    // with their positions for textLength.
                    cairo_matrix_init_scale(&matrix, g[start].size * piece.scaleX, g[start].size);
                    cairo_set_font_matrix(cr, &matrix);
                    std::vector<cairo_glyph_t> glyphs;
                    glyphs.reserve(end - start);
                    for (size_t i = start; i < end; ++i)
                        glyphs.push_back(cairo_glyph_t{g[i].glyph, originX + g[i].x * piece.scaleX,
                                                       piece.y + g[i].y});
                    // In this case there is only one run, so the cluster table built from all of g
                    // matches the glyphs passed. Glyphs with equal cluster form one cluster; its
                    // text runs to the next cluster's start, and the first always starts at 0. For
                    // "fix" with glyph clusters 0 (a "fi" ligature) and 2, the table is "fi" with
                    // one glyph, then "x" with one glyph.
                    if (oneRun && ordered) {
                        std::string utf8;
                        std::vector<cairo_text_cluster_t> clusters;
                        size_t i = 0;
                        while (i < g.size()) {
                            size_t j = i;
                            while (j < g.size() && g[j].cluster == g[i].cluster)
                                ++j;
                            const size_t from = i == 0 ? 0 : g[i].cluster;
                            const size_t to = j < g.size() ? g[j].cluster : piece.text.size();
                            std::string bytes = toUtf8(piece.text.substr(from, to - from));
                            clusters.push_back(cairo_text_cluster_t{static_cast<int>(bytes.size()),
                                                                    static_cast<int>(j - i)});
                            utf8 += bytes;
                            i = j;
                        }
                        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()),
                                               glyphs.data(), static_cast<int>(glyphs.size()),
                                               clusters.data(), static_cast<int>(clusters.size()),
                                               cairo_text_cluster_flags_t(0));
                    } else {
                        // Without a reliable glyph-to-text mapping, only the glyphs are drawn and
                        // no text is attached.
                        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
                    }
                }
                start = end;
            }
        }
        chunk.clear();
        pen = 0;
    };

    // An x attribute closes the current chunk and starts a new one there. dy moves the baseline,
    // in font sizes when written with "em". A later y replaces the result.
    auto addPiece = [&](const SvgNode& node, const DrawingStyle& pieceStyle) {
        if (node.getAttribute("x")) {
            flush();
            chunkX = number(node, "x");
        }
        if (const std::string* dy = node.getAttribute("dy")) {
            const double amount = number(node, "dy");
            y += dy->find("em") != std::string::npos ? amount * pieceStyle.fontSize : amount;
        }
        if (node.getAttribute("y")) y = number(node, "y");
        Piece piece;
        piece.text = toUtf16(node.text);
        piece.style = pieceStyle;
        double width = 0;
        // The measurer shapes the piece again in its own style, so the glyphs match the width used
        // for layout.
        piece.glyphs = measurer_.shapeText(piece.text, pieceStyle.font(), width);
        if (node.getAttribute("textLength") && width > 0) {
            const double length = number(node, "textLength");
            // textLength stretches the piece to that length. Width 50 with textLength 60 gives
            // scaleX 1.2, and pen then advances by 60.
            if (length > 0) piece.scaleX = length / width, width = length;
        }
        piece.x = pen;
        piece.y = y;
        pen += width;
        chunk.push_back(std::move(piece));
    };

    // A text element with children draws only its tspan children; its own text is used only when
    // it has no children at all.
    if (text.children.empty()) {
        if (!text.text.empty()) addPiece(text, style);
    } else {
        for (const auto& child : text.children)
            if (child->name == "tspan") addPiece(*child, style.of(*child, sheet_));
    }
    // Draws the last chunk, which no later x has flushed.
    flush();
}

} // namespace neumora
