#include "Engine.h"

#include "drawing/ChantContext.h"
#include "gabc/Gabc.h"
#include "gabc/GabcHeader.h"
#include "layout/ChantScore.h"
#include "model/ChantMapping.h"
#include "model/DropCap.h"

namespace neumora {

ChantDrawing::Result ChantDrawing::create(ChantContext& ctxt, const std::u16string& gabc,
                                          double width, GabcProblems* problems) {
    return create(ctxt, gabc, width, problems, nullptr);
}

ChantDrawing::Result ChantDrawing::create(ChantContext& ctxt, const std::u16string& gabc,
                                          double width, GabcProblems* problems,
                                          const PieceHandler& pieces) {
    auto mappings = Gabc::createMappingsFromSource(ctxt, gabc, problems);
    if (mappings.empty()) throw RenderError(noMappingsMessage);
    // "initial-style: 0" asks for no initial letter.
    const bool initial = GabcHeader::value(gabc, u"initial-style") != u"0";
    ChantScore score(&ctxt, std::move(mappings), initial);
    score.performLayout(ctxt);
    Result result;
    score.layoutChantLines(ctxt, width, [&](ChantScore& laidOut) {
        if (laidOut.dropCap) {
            result.initialWidth = laidOut.dropCap->bounds.width;
            result.initialSize = laidOut.dropCap->fontSize(ctxt);
        }
        try {
            if (pieces) {
                result.root = laidOut.createSvgFrame(ctxt);
                laidOut.drawPieces(ctxt,
                                   [&](SvgNodePtr piece) { pieces(result, std::move(piece)); });
            } else {
                result.root = laidOut.createSvgNode(ctxt);
            }
        } catch (const std::exception& e) {
            throw DrawingError(e.what());
        }
    });
    return result;
}

} // namespace neumora
