/*
 * Lays out the torculus resupinus as the torculus's first-note glyph, a porrectus swash over notes
 * 1 and 2, and the porrectus's last-note glyph for note 3.
 */
#include "model/TorculusResupinus.h"

#include "model/Porrectus.h"
#include "model/Torculus.h"

namespace neumora {

void TorculusResupinus::performLayout(ChantContext& ctxt) {
    ChantNotationElement::performLayout(ctxt);
    build(ctxt)
        .noteAt(note(0), Torculus::firstNoteGlyph(*note(0)))
        .withPorrectusSwash(note(1), note(2))
        .noteAt(note(3), Porrectus::lastNoteGlyph(*note(3)));
    finishLayout(ctxt);
}

void TorculusResupinus::positionMarkings() {
    positionPorrectusMarkings(*note(1), *note(2), *note(3));
    positionClivisEpisemata(*note(1), *note(0));
}

} // namespace neumora
