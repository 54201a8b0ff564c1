#include "Engine.h"

#include "model/ChantMapping.h"
#include "drawing/ChantContext.h"
#include "model/DropCap.h"
#include "gabc/Gabc.h"
#include "layout/ChantScore.h"

namespace neumora {

namespace {

// The context must not point into a score that is gone, whether the render
// ended well or not.
struct LayoutStateReset {
    ChantContext& ctxt;
    ~LayoutStateReset() {
        ctxt.notations = nullptr;
        ctxt.activeClef = nullptr;
        ctxt.lastStartBrace = nullptr;
    }
};

} // namespace

ChantDrawing::Result ChantDrawing::create(ChantContext& ctxt, const std::u16string& gabc,
                                          double width) {
    auto mappings = Gabc::createMappingsFromSource(ctxt, gabc);
    if (mappings.empty()) throw RenderError(noMappingsMessage);
    LayoutStateReset reset{ctxt};
    ChantScore score(&ctxt, std::move(mappings), true);
    score.performLayout(ctxt);
    Result result;
    score.layoutChantLines(ctxt, width, [&](ChantScore& laidOut) {
        try {
            result.root = laidOut.createSvgNode(ctxt);
        } catch (const std::exception& e) {
            throw DrawingError(e.what());
        }
        if (laidOut.dropCap) {
            result.initialWidth = laidOut.dropCap->bounds.width;
            result.initialSize = laidOut.dropCap->fontSize(ctxt);
        }
    });
    return result;
}

} // namespace neumora
