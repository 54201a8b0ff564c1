/*
 * Draws an SVG specimen of every glyph code in a grid of six columns. Each cell has four staff
 * lines, the glyph placed by a GlyphVisualizer at the staff position staffPositionFor picks, its
 * layout box outlined in blue, a red cross on its reference point and its name beneath. A single
 * context serves every cell. Its defs are cloned into the root, ahead of a white background and
 * the cells, so the serialized sheet carries the definitions the glyph nodes draw from.
 */
#include "GlyphSheet.h"

#include "core/NumberFormat.h"
#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"
#include "drawing/SvgWriter.h"

#include <string>

namespace neumora {

namespace {

constexpr int columns = 6;

// Where each glyph's reference point goes: heads in the middle space, the
// porrectus swashes from the top line down, accents and ictus above a note.
double staffPositionFor(GlyphCode code) {
    // Positions count in the units of the staff lines drawn below: lines at -3, -1, 1 and 3, with
    // 3 the top line. The clefs sit on 1, the custodes and accidentals on -1, and any code not
    // listed here on 0.
    switch (code) {
    case GlyphCode::Porrectus1:
    case GlyphCode::Porrectus2:
    case GlyphCode::Porrectus3:
    case GlyphCode::Porrectus4:
        return 3;
    case GlyphCode::DoClef:
    case GlyphCode::FaClef:
        return 1;
    case GlyphCode::CustosLong:
    case GlyphCode::CustosDescLong:
    case GlyphCode::Flat:
    case GlyphCode::Natural:
        return -1;
    default:
        return 0;
    }
}

} // namespace

std::string GlyphSheet::createSvg(double staffInterval) {
    ChantContext ctxt;
    // The scale makes the punctum exactly one staff interval wide: the interval divided by the
    // punctum's unscaled width.
    ctxt.setGlyphScaling(staffInterval / ctxt.glyphPunctumWidth);
    // With the default interval of 20 a cell is 280 by 300, the staff starting 120 below the
    // cell's top.
    const double cellWidth = 14 * staffInterval;
    const double cellHeight = 15 * staffInterval;
    const double staffTop = 6 * staffInterval; // room above the staff for stems and accents
    // Rounds up, so a last partial row still gets its height.
    const int rows = (glyphCodeCount + columns - 1) / columns;

    auto content = createNode("g");
    for (int i = 0; i < glyphCodeCount; ++i) {
        auto code = static_cast<GlyphCode>(i);
        double cellX = (i % columns) * cellWidth;
        double cellY = (i / columns) * cellHeight;
        // Position 0 sits 9 intervals below the cell's top: 180 with the default interval of 20.
        double staffY = cellY + staffTop + 3 * staffInterval; // y of staff position 0

        auto cell = createNode("g", {{"class", "glyphCell"}});
        // Odd positions from -3 to 3 give the four lines, inset by one interval at each side of
        // the cell.
        for (int line = -3; line <= 3; line += 2) {
            double y = staffY + ctxt.calculateHeightFromStaffPosition(line);
            cell->appendChild(createNode("line", {{"x1", cellX + staffInterval},
                                                  {"y1", y},
                                                  {"x2", cellX + cellWidth - staffInterval},
                                                  {"y2", y},
                                                  {"stroke", "#888"},
                                                  {"stroke-width", staffInterval / 10},
                                                  {"class", "staffLine"}}));
        }

        GlyphVisualizer glyph(ctxt, code);
        glyph.setStaffPosition(ctxt, staffPositionFor(code));
        // The layout box is centred across the cell, and its y, set by setStaffPosition, is
        // shifted down by staffY onto this cell's staff.
        glyph.bounds.x = cellX + (cellWidth - glyph.bounds.width) / 2; // centred box
        glyph.bounds.y += staffY;
        cell->appendChild(createNode("rect", {{"x", glyph.bounds.x},
                                              {"y", glyph.bounds.y},
                                              {"width", glyph.bounds.width},
                                              {"height", glyph.bounds.height},
                                              {"fill", "none"},
                                              {"stroke", "#2a7fff"},
                                              {"stroke-width", staffInterval / 20},
                                              {"class", "layoutBox"}}));
        cell->appendChild(glyph.createSvgNode(ctxt));
        // The reference point is the box corner plus the glyph's origin offset.
        double refX = glyph.bounds.x + glyph.origin.x;
        double refY = glyph.bounds.y + glyph.origin.y;
        double r = staffInterval / 4;
        // A small cross on the reference point.
        std::string cross;
        // Each call appends a command letter and a number; ' ' joins the y to the x. The two calls
        // build "M x y h 2r M x y v 2r": strokes 2r long crossing at the point, with r 5 at the
        // default interval.
        auto add = [&cross](char command, double n) {
            cross += command;
            appendNumber(cross, n);
        };
        add('M', refX - r), add(' ', refY), add('h', 2 * r);
        add('M', refX), add(' ', refY - r), add('v', 2 * r);
        cell->appendChild(createNode("path", {{"d", cross},
                                              {"stroke", "#e00"},
                                              {"stroke-width", staffInterval / 20},
                                              {"class", "referencePoint"}}));
        cell->appendChild(createNode("text",
                                     {{"x", cellX + cellWidth / 2},
                                      {"y", cellY + cellHeight - staffInterval},
                                      {"text-anchor", "middle"},
                                      {"font-family", "DejaVu Sans, sans-serif"},
                                      {"font-size", staffInterval * 0.75},
                                      {"class", "glyphName"}},
                                     glyphCodeName(code)));
        content->appendChild(std::move(cell));
    }

    // The viewBox equals width and height, so one user unit is one pixel.
    double width = columns * cellWidth;
    double height = rows * cellHeight;
    std::vector<SvgNodePtr> children;
    // SVG paints in document order, so the white rectangle goes before the content and stays
    // behind it.
    children.push_back(ctxt.defsNode->clone());
    children.push_back(
        createNode("rect", {{"width", width}, {"height", height}, {"fill", "#fff"}}));
    children.push_back(std::move(content));
    auto root = createNode("svg",
                           {{"xmlns", "http://www.w3.org/2000/svg"},
                            {"version", "1.1"},
                            {"class", "GlyphSheet"},
                            {"width", width},
                            {"height", height},
                            {"viewBox", "0 0 " + formatNumber(width) + " " + formatNumber(height)}},
                           std::move(children));
    return SvgWriter::serialize(*root);
}

} // namespace neumora
