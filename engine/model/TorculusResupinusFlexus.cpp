/*
 * Lays out the five-note torculus resupinus flexus: the torculus's first note, a porrectus swash
 * over notes 1 and 2, then the flexus pair whose two glyphs PorrectusFlexus picks from the last
 * note.
 */
#include "model/TorculusResupinusFlexus.h"

#include "model/PorrectusFlexus.h"
#include "model/Torculus.h"

namespace neumora {

void TorculusResupinusFlexus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    auto [fourthGlyph, fifthGlyph] = PorrectusFlexus::flexusGlyphs(*note(4));
    build(ctxt)
        .noteAt(note(0), Torculus::firstNoteGlyph(*note(0)))
        .withPorrectusSwash(note(1), note(2))
        .noteAt(note(3), fourthGlyph)
        .noteAt(note(4), fifthGlyph);
    finishLayout(ctxt);
}

void TorculusResupinusFlexus::positionMarkings() {
    positionPorrectusFlexusMarkings(*note(1), *note(2), *note(3), *note(4));
    positionClivisEpisemata(*note(1), *note(0));
}

} // namespace neumora
