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

// The engine's part of a render: read the GABC, lay out a score with an
// initial letter at the given width, and draw it.
class ChantDrawing {
public:
    ChantDrawing() = delete;

    static constexpr const char* noMappingsMessage = "Nessun mapping creato dal GABC";

    // Throws RenderError when the text gives no mappings; an engine error
    // passes through unchanged.
    static SvgNodePtr create(ChantContext& ctxt, const std::u16string& gabc, double width);
};

} // namespace neumora
