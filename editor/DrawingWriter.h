#pragma once

#include "DoubleBarSpacing.h"
#include "Engine.h"
#include "InitialAnnotations.h"
#include "SourceMap.h"
#include "drawing/SvgNode.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// Takes the engine's drawing a piece at a time (ChantDrawing's pieces, the
// staff lines), makes the editor's touch-ups on each (double bars, colours,
// the initial's colour, source positions in the text box's terms) and writes
// it, so that the whole tree of a long chant is never held: only a piece
// whose bar a later piece may still move waits. The text goes to a sink as
// it is written, or is kept in blocks and joined once at the end. What comes
// before the lines (the svg element's start, the defs, the titles) is known
// only once they are all drawn: it is written last.
class DrawingWriter {
public:
    // Receives the text in order, a part at a time.
    using Sink = std::function<void(std::string_view)>;

    struct Settings {
        std::string staffColor;
        std::string neumeColor;
        // The annotations and colours of the initial (its measures come with
        // the drawing).
        InitialAnnotations::Settings initial;
        // Source positions: where the engine's text came from, and where its
        // body starts in it.
        const SourceOrigins* origins = nullptr;
        int bodyStart = 0;
        // Keep the touched-up pieces in the frame too, for the devices that
        // draw from the tree.
        bool keepTree = false;
        // Where the text goes; without one, finish returns it. The text
        // before the lines goes to headSink, at the end: the caller puts it
        // before all that sink received.
        Sink sink;
        Sink headSink;
    };

    explicit DrawingWriter(Settings settings);

    void add(ChantDrawing::Result& drawing, SvgNodePtr piece);
    // Once every piece is in: the frame (the root ChantDrawing returns)
    // takes the touch-ups and the annotations (and, with keepTree, the
    // pieces); the whole text, or nothing when it went to the sinks.
    std::string finish(ChantDrawing::Result& drawing);

    // Source positions in the text box's terms: the engine counts from the
    // start of the body of the text it read (a text's spans from the start
    // of their text).
    static void placeSourceIndices(SvgNode& node, const SourceOrigins& origins, int bodyStart);

private:
    // The touch-ups every piece gets, whatever its place.
    void touchUp(SvgNode& piece);
    void write(SvgNodePtr piece);
    std::string& block();
    // The svg element's start with what precedes the lines, which depends
    // on what the lines hold (the xlink namespace, the initial the
    // annotations stand over).
    std::string head(ChantDrawing::Result& drawing);
    void flushBlocks();

    Settings settings_;
    DoubleBarSpacing doubleBars_;
    std::vector<SvgNodePtr> waiting_;
    std::vector<SvgNodePtr> kept_;
    std::vector<std::string> blocks_;
    SvgNodePtr firstInitial_;
    bool usesXlink_ = false;
};

} // namespace neumora
