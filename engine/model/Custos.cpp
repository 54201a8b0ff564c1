#include "model/Custos.h"

#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Clef.h"
#include "model/Neume.h"
#include "model/NotationSequence.h"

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

int Custos::staffPositionFor(const ChantNotationElement* next, const Clef* clef, int fallback) {
    int position = fallback;
    const auto* neume = next && next->isNeume() ? static_cast<const Neume*>(next) : nullptr;
    if (neume && !neume->notes.empty() && neume->notes.front()->pitch && clef)
        position = clef->pitchToStaffPosition(*neume->notes.front()->pitch);
    // A clef change can put the next pitch far off the staff.
    while (position < -6)
        position += 7;
    while (position > 6)
        position -= 7;
    return position;
}

void Custos::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    if (automatic) {
        // One of the source finds the neume after it; the one a line makes
        // at its end has been told its place.
        const bool inScore = score && notationIndex >= 0;
        staffPosition =
            staffPositionFor(inScore ? score->nextNeume(notationIndex) : nullptr,
                             inScore ? score->clefAt(notationIndex) : nullptr, staffPosition);
    }
    auto glyph = std::make_unique<GlyphVisualizer>(ctxt, getGlyphCode(staffPosition));
    glyph->setStaffPosition(ctxt, staffPosition);
    addVisualizer(std::move(glyph));
    finishLayout(ctxt);
}

} // namespace neumora
