/*
 * Turns the engine's finished drawing into PDF or PNG bytes through a CairoDevice. The root's size
 * and view box fix the scale, prepare reads the drawing's definitions and styles, and drawContent
 * paints onto a cairo PDF stream or image surface whose bytes collect in a string through
 * appendBytes. A plain PDF or a PNG is one page the size of the drawing. An A4 PDF first draws
 * each chantLine group alone on a recording surface to learn its height, then cuts the drawing
 * into pages between those lines and draws the whole drawing again, clipped, on each page.
 */
#include "DrawingOutput.h"

#include "CairoDevice.h"
#include "PngResolution.h"
#include "drawing/SvgNode.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace neumora {

namespace {

// A CSS pixel is 1/96 inch and a point 1/72, so 0.75 points a pixel; 25.4 millimetres an inch
// gives about 2.835 points a millimetre.
constexpr double pointsPerPixel = 0.75; // 72 points to 96 CSS pixels an inch
constexpr double pointsPerMillimetre = 72 / 25.4;

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// Reads only a leading number, so "800px" gives 800; a missing attribute, or one not starting with
// a number, gives NaN, which the size check in viewBoxOf rejects.
double attributeNumber(const SvgNode& node, std::string_view name) {
    const std::string* value = node.getAttribute(name);
    if (!value) return NAN;
    char* end = nullptr;
    double read = std::strtod(value->c_str(), &end);
    return end == value->c_str() ? NAN : read;
}

// The drawing's view box (its own coordinates), and how many of the root's
// width units each of its units is.
Box viewBoxOf(const SvgNode& root, double& unitsPerViewUnit) {
    // Without a usable view box the box is the root's width and height at 0,0, and a view unit is
    // one width unit. With width 800 and viewBox "0 0 400 300" the box is 0,0,400,300 with 2 width
    // units a view unit; a width that is not a positive finite number keeps the ratio at 1.
    Box box;
    box.width = attributeNumber(root, "width");
    box.height = attributeNumber(root, "height");
    unitsPerViewUnit = 1;
    if (const std::string* viewBox = root.getAttribute("viewBox")) {
        double v[4];
        const char* p = viewBox->c_str();
        int n = 0;
        // Reads up to four numbers parted by spaces or commas; n stays below 4 when the text runs
        // out, and then, as with a non-positive size, the view box is ignored.
        for (; n < 4; ++n) {
            while (*p == ' ' || *p == ',')
                ++p;
            char* end = nullptr;
            v[n] = std::strtod(p, &end);
            if (end == p) break;
            p = end;
        }
        if (n == 4 && v[2] > 0 && v[3] > 0) {
            if (std::isfinite(box.width) && box.width > 0) unitsPerViewUnit = box.width / v[2];
            box = Box{v[0], v[1], v[2], v[3]};
        }
    }
    // Negated comparisons, so that NaN sizes fail too.
    if (!(box.width > 0) || !(box.height > 0))
        throw std::runtime_error("il disegno non ha dimensioni");
    return box;
}

// The write callback for both the PDF stream and the PNG writer: each chunk cairo produces is
// appended to the string given as closure, and success is always reported.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
}

// The staff lines' groups of the drawing (g.chantLine), in order.
void linesOf(const SvgNode& node, std::vector<const SvgNode*>& lines) {
    // Only g elements are looked at: a chantLine group is taken whole without searching inside it,
    // any other group is searched in turn, so lines come out in document order.
    for (const auto& child : node.children) {
        const std::string* classes = child->getAttribute("class");
        if (child->name == "g" && classes && classes->find("chantLine") != std::string::npos)
            lines.push_back(child.get());
        else if (child->name == "g")
            linesOf(*child, lines);
    }
}

// The top and bottom of each line's ink, in view-box units.
std::vector<std::pair<double, double>> lineBands(const SvgNode& root, CairoDevice& device) {
    std::vector<const SvgNode*> lines;
    linesOf(root, lines);
    std::vector<std::pair<double, double>> bands;
    for (const SvgNode* line : lines) {
        // Each line is drawn alone, where it stands in the whole, on an unbounded recording
        // surface with no transform, so its ink extents come out in view-box units; a line that
        // leaves no ink gives no band.
        cairo_surface_t* recording =
            cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(recording);
        device.drawContent(cr, root, line);
        cairo_destroy(cr);
        double x0, y0, w, h;
        cairo_recording_surface_ink_extents(recording, &x0, &y0, &w, &h);
        cairo_surface_destroy(recording);
        if (h > 0) bands.emplace_back(y0, y0 + h);
    }
    return bands;
}

} // namespace

double DrawingOutput::a4TextWidth(double scale) {
    // At scale 1: 180 millimetres of text width is about 510.2 points, or about 680.3 CSS pixels,
    // which are drawing units; a larger scale gives proportionally fewer units.
    return (a4Width - 2 * a4Margin) * pointsPerMillimetre / pointsPerPixel / scale;
}

std::string DrawingOutput::pdf(const SvgNode& root, NativeTextMeasurer& measurer,
                               const Page& page) {
    double unitsPerViewUnit = 1;
    const Box box = viewBoxOf(root, unitsPerViewUnit);
    // With 2 width units a view unit at scale 1 this gives 1.5 points a view unit.
    const double factor = unitsPerViewUnit * page.scale * pointsPerPixel; // points per view unit
    CairoDevice device(measurer);
    device.prepare(root);

    std::string bytes;
    const double pageWidth = page.a4 ? a4Width * pointsPerMillimetre : box.width * factor;
    const double pageHeight = page.a4 ? a4Height * pointsPerMillimetre : box.height * factor;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, pageWidth, pageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Neumora");
    cairo_t* cr = cairo_create(surface);

    if (!page.a4) {
        cairo_scale(cr, factor, factor);
        cairo_translate(cr, -box.x, -box.y);
        device.drawContent(cr, root);
        cairo_show_page(cr);
    } else {
        // Pages of whole staves: each page ends between two lines, halfway
        // through the gap, and the next begins there. Only a line taller
        // than a page is cut.
        const double margin = a4Margin * pointsPerMillimetre;
        // The page's height between its two margins, in view units: at factor 0.75 about 1009
        // units.
        const double room = (pageHeight - 2 * margin) / factor;
        const auto bands = lineBands(root, device);
        const double bottom = box.y + box.height;
        double top = box.y;
        size_t next = 0;
        // The small tolerance keeps rounding left at the bottom from making an empty last page.
        while (top < bottom - 1e-6) {
            double cut = bottom;
            if (bottom - top > room) {
                size_t last = next;
                // last passes the pending lines whose bottom still fits within room below top.
                // With room 1000, top 0 and bands 0–400, 450–800, 850–1200, last stops at the
                // third band; the cut falls halfway through the gap at 825, held between the last
                // fitting line's bottom (800) and top + room (1000).
                while (last < bands.size() && bands[last].second - top <= room)
                    ++last;
                if (last == next) { // one line taller than the page
                    // Not even the first pending line fits: the page is cut at the full room, and
                    // next passes only the lines ending at or above the cut, so the tall line goes
                    // on over the next page.
                    cut = top + room;
                    while (next < bands.size() && bands[next].second <= cut)
                        ++next;
                } else {
                    cut = last < bands.size() ? (bands[last - 1].second + bands[last].first) / 2
                                              : bands[last - 1].second;
                    cut = std::min(std::max(cut, bands[last - 1].second), top + room);
                    next = last;
                }
            }
            // Each page draws the whole drawing, shifted so that top lands at the margin and
            // clipped to the band from top to cut; save and restore drop the transform and clip
            // before the next page.
            cairo_save(cr);
            cairo_translate(cr, margin, margin);
            cairo_scale(cr, factor, factor);
            cairo_translate(cr, -box.x, -top);
            cairo_rectangle(cr, box.x, top, box.width, cut - top);
            cairo_clip(cr);
            device.drawContent(cr, root);
            cairo_restore(cr);
            cairo_show_page(cr);
            // Stops when a cut makes no progress, as top would otherwise never reach bottom.
            if (cut <= top) break;
            top = cut;
        }
    }
    // The context's status is read before it is destroyed; finishing the surface flushes the rest
    // of the PDF into bytes, and the surface's own status counts only if the context had no error.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    check(status);
    return bytes;
}

std::string DrawingOutput::png(const SvgNode& root, NativeTextMeasurer& measurer,
                               const Page& page) {
    double unitsPerViewUnit = 1;
    const Box box = viewBoxOf(root, unitsPerViewUnit);
    // At 300 dots per inch and scale 1 this is 3.125 pixels a unit, so a box 400 units wide
    // becomes 1250 pixels.
    const double factor = unitsPerViewUnit * page.scale * page.dotsPerInch / 96; // pixels per unit
    const double width = std::ceil(box.width * factor), height = std::ceil(box.height * factor);
    // Checked before any surface is made, as 32767 pixels is the largest side of a cairo image
    // surface.
    if (width > 32767 || height > 32767)
        throw std::runtime_error("immagine troppo grande (riduci --dpi)");
    CairoDevice device(measurer);
    device.prepare(root);
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);
    // White covers the whole surface before the transform, so the PNG has an opaque background
    // rather than a transparent one.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, factor, factor);
    cairo_translate(cr, -box.x, -box.y);
    device.drawContent(cr, root);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    std::string bytes;
    // The PNG is encoded only if drawing succeeded; either failure reaches check only after the
    // surface is released.
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    cairo_surface_destroy(surface);
    check(status);
    PngResolution::record(bytes, page.dotsPerInch);
    return bytes;
}

} // namespace neumora
