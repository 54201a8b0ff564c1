#pragma once

#include <string>

namespace neumora {

class NativeTextMeasurer;
class SvgNode;

// The drawing as a PDF or PNG file's bytes, drawn by the cairo device.
// Drawing units are CSS pixels shown at the preview's scale: a unit is
// `scale` pixels of 1/96 inch, as the page shows the drawing.
class DrawingOutput {
public:
    DrawingOutput() = delete;

    struct Page {
        bool a4 = false;          // else one page the size of the drawing
        double scale = 1;         // drawing units to CSS pixels
        double dotsPerInch = 300; // PNG only
    };

    // A4: the page's text width in millimetres, and in drawing units at a scale.
    static constexpr double a4Width = 210, a4Height = 297, a4Margin = 15;
    static double a4TextWidth(double scale);

    // Throw std::runtime_error with the message when cairo fails.
    static std::string pdf(const SvgNode& root, NativeTextMeasurer& measurer, const Page& page);
    static std::string png(const SvgNode& root, NativeTextMeasurer& measurer, const Page& page);
};

} // namespace neumora
