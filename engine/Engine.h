#pragma once

#include "drawing/SvgNode.h"

#include <stdexcept>
#include <string>

namespace neumora {

class ChantContext;

// A failure of the engine while reading or laying out: the render cycle
// shows its message.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure while drawing the laid-out score, told apart from the reading
// and layout failures because the editor words it differently.
class DrawingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine's front door, all that the editor, the page and the renderer
// need of it: read the GABC, lay out a score with an initial letter at the
// given width, and draw it, in one call.
class ChantDrawing {
public:
    ChantDrawing() = delete;

    static constexpr const char* noMappingsMessage = "Nessun mapping creato dal GABC";

    struct Result {
        SvgNodePtr root;
        // The initial as the engine measured and drew it; width 0 without one.
        double initialWidth = 0;
        double initialSize = 0;
    };

    // Throws RenderError when the text gives no mappings, DrawingError when
    // drawing fails; an engine error while reading or laying out passes
    // through unchanged.
    static Result create(ChantContext& ctxt, const std::u16string& gabc, double width);
};

} // namespace neumora
