/*
 * Lays out a distropha as two apostropha-style notes, drawn closer together when either one is a
 * stropha.
 */
#include "model/Distropha.h"

#include "model/Apostropha.h"

namespace neumora {

void Distropha::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    GlyphCode first = Apostropha::getNoteGlyphCode(*note(0));
    GlyphCode second = Apostropha::getNoteGlyphCode(*note(1));
    // Strophae stand closer together than plain apostrophae.
    double d = ctxt.intraNeumeSpacing;
    // Each stropha takes a quarter spacing off the gap: with a spacing of 8, two strophae sit 4
    // apart and one sits 6 apart.
    double advance = d;
    if (first == GlyphCode::Stropha) advance -= d / 4;
    if (second == GlyphCode::Stropha) advance -= d / 4;
    build(ctxt).noteAt(note(0), first).advanceBy(advance).noteAt(note(1), second);
    finishLayout(ctxt);
}

void Distropha::positionMarkings() {
    positionEpisemataAbove(*note(0));
    positionEpisemataAbove(*note(1));
}

} // namespace neumora
