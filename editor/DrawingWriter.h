#pragma once

#include "DoubleBarSpacing.h"
#include "InitialAnnotations.h"
#include "SourceMap.h"
#include "drawing/SvgNode.h"

#include <string>
#include <vector>

namespace neumora {

// Takes the engine's drawing a piece at a time (ChantDrawing's pieces),
// makes the editor's touch-ups on each (double bars, colours, the initial's
// colour, source positions in the text box's terms) and writes it out, so
// that the whole tree of a long chant is never held; only a piece whose bar
// a later piece may still move waits. The text is kept in blocks and joined
// once at the end.
class DrawingWriter {
public:
    struct Settings {
        std::string staffColor;
        std::string neumeColor;
        // The annotations and colours of the initial; its size is given to
        // finish, once the engine has drawn it.
        InitialAnnotations::Settings initial;
        // Source positions: where the engine's text came from, and where its
        // body starts in it.
        const SourceOrigins* origins = nullptr;
        int bodyStart = 0;
        // Keep the touched-up pieces in the frame too, for the devices that
        // draw from the tree.
        bool keepTree = false;
    };

    explicit DrawingWriter(Settings settings);

    void add(SvgNodePtr piece);
    // The whole text, once every piece is in: root is the engine's frame,
    // which takes the annotations (and, with keepTree, the pieces).
    std::string finish(SvgNode& root, double initialWidth, double initialSize);

    // Source positions in the text box's terms: the engine counts from the
    // start of the body of the text it read (a text's spans from the start
    // of their text).
    static void placeSourceIndices(SvgNode& node, const SourceOrigins& origins, int bodyStart);

private:
    void write(SvgNodePtr piece);
    std::string& block();

    Settings settings_;
    DoubleBarSpacing doubleBars_;
    std::vector<SvgNodePtr> waiting_;
    std::vector<SvgNodePtr> kept_;
    std::vector<std::string> blocks_;
    SvgNodePtr firstInitial_;
    bool usesXlink_ = false;
};

} // namespace neumora
