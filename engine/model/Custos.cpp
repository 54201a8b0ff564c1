#include "model/Custos.h"

#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Clef.h"
#include "model/Neume.h"

#include <memory>

namespace neumora {

GlyphCode Custos::getGlyphCode(int staffPosition) {
    const bool onLine = staffPosition % 2 != 0;
    // Low in the staff the stem rises, high in it the stem falls.
    if (staffPosition <= 2) return onLine ? GlyphCode::CustosLong : GlyphCode::CustosShort;
    return onLine ? GlyphCode::CustosDescLong : GlyphCode::CustosDescShort;
}

void Custos::resetDependencies() {
    if (automatic) needsLayout = true;
}

void Custos::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    if (automatic) {
        auto* next = static_cast<Neume*>(findNextNeume(ctxt));
        if (next && !next->notes.empty() && next->notes.front()->pitch && ctxt.activeClef)
            staffPosition = ctxt.activeClef->pitchToStaffPosition(*next->notes.front()->pitch);
        // A clef change can put the next pitch far off the staff.
        while (staffPosition < -6)
            staffPosition += 7;
        while (staffPosition > 6)
            staffPosition -= 7;
    }
    auto glyph = std::make_unique<GlyphVisualizer>(ctxt, getGlyphCode(staffPosition));
    glyph->setStaffPosition(ctxt, staffPosition);
    addVisualizer(std::move(glyph));
    finishLayout(ctxt);
}

} // namespace neumora
