#include "ChantDrawing.h"

#include "core/ChantMapping.h"
#include "drawing/ChantContext.h"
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

SvgNodePtr ChantDrawing::create(ChantContext& ctxt, const std::u16string& gabc, double width) {
    auto mappings = Gabc::createMappingsFromSource(ctxt, gabc);
    if (mappings.empty()) throw RenderError(noMappingsMessage);
    LayoutStateReset reset{ctxt};
    ChantScore score(&ctxt, std::move(mappings), true);
    score.performLayout(ctxt);
    SvgNodePtr drawing;
    score.layoutChantLines(ctxt, width, [&](ChantScore& laidOut) { drawing = laidOut.createSvgNode(ctxt); });
    return drawing;
}

} // namespace neumora
