/*
 * Implements the engine's one entry point. A ChantScore is built over a GabcReader and laid out,
 * and its staff lines are drawn one at a time as layoutChantLines yields them. The frame is built
 * only afterwards, and it receives the lines unless a piece handler has taken them. Failures while
 * drawing a line or building the frame are rethrown as DrawingError with the same message.
 */
#include "Engine.h"

#include "drawing/ChantContext.h"
#include "gabc/GabcHeader.h"
#include "gabc/GabcReader.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "model/ChantMapping.h"
#include "model/DropCap.h"

namespace neumora {

ChantDrawing::Result ChantDrawing::create(ChantContext& ctxt, const std::u16string& gabc,
                                          double width, GabcProblems* problems) {
    // An empty handler makes the other overload collect the lines and append them into the frame
    // itself.
    return create(ctxt, gabc, width, problems, nullptr);
}

ChantDrawing::Result ChantDrawing::create(ChantContext& ctxt, const std::u16string& gabc,
                                          double width, GabcProblems* problems,
                                          const PieceHandler& pieces) {
    // The text is read, laid out and drawn a piece at a time: a long chant
    // is never held whole.
    ctxt.beginGlyphStages();
    // "initial-style: 0" asks for no initial letter.
    const bool initial = GabcHeader::value(gabc, u"initial-style") != u"0";
    ChantScore score(ctxt, std::make_unique<GabcReader>(ctxt, gabc, problems), initial);
    if (score.mappings.empty()) throw RenderError(noMappingsMessage);
    score.performLayout(ctxt);
    Result result;
    if (score.dropCap) {
        result.initialWidth = score.dropCap->bounds.width;
        result.initialSize = score.dropCap->fontSize(ctxt);
    }
    std::vector<SvgNodePtr> drawnLines;
    score.layoutChantLines(ctxt, width, [&](ChantLine& line) {
        try {
            SvgNodePtr drawn = line.createSvgNode(ctxt, 0);
            if (pieces)
                pieces(result, std::move(drawn));
            else
                drawnLines.push_back(std::move(drawn));
        } catch (const std::exception& e) {
            // The handler runs inside this try, so its own exceptions are converted here too.
            throw DrawingError(e.what());
        }
    });
    try {
        result.root = score.createSvgFrame(ctxt);
        // The lines go after the defs and titles already in the frame's first group, in the order
        // they were laid out.
        SvgNode& group = *result.root->children.front();
        for (SvgNodePtr& drawn : drawnLines)
            group.appendChild(std::move(drawn));
    } catch (const std::exception& e) {
        throw DrawingError(e.what());
    }
    return result;
}

} // namespace neumora
