#pragma once

#include "drawing/SvgNode.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace neumora {

class ChantContext;
class GabcProblems;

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
    // through unchanged. problems, when given, receives what the reader
    // skipped, even when the render then fails.
    static Result create(ChantContext& ctxt, const std::u16string& gabc, double width,
                         GabcProblems* problems = nullptr);

    // The same drawing handed over a piece at a time, for a caller that
    // writes it out as it comes and so never holds the whole tree. The
    // pieces are the staff lines, in document order, each handed over as
    // soon as it is laid out and drawn, with the result so far (root still
    // null, the initial's measures set). What comes before the lines depends
    // on all of them (the size, the glyphs they use): it comes last, as the
    // returned root, the svg element holding one group with the defs and the
    // titles, into which the lines go after them. A failure inside pieces
    // is a DrawingError like any other failure while drawing.
    using PieceHandler = std::function<void(Result& drawing, SvgNodePtr piece)>;
    static Result create(ChantContext& ctxt, const std::u16string& gabc, double width,
                         GabcProblems* problems, const PieceHandler& pieces);
};

} // namespace neumora
