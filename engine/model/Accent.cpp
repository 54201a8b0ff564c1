#include "model/Accent.h"

#include "model/Note.h"

#include <algorithm>

namespace neumora {

Accent::Accent(ChantContext& ctxt, Note* note, GlyphCode code)
    : GlyphVisualizer(ctxt, code), note(note) {}

void Accent::performLayout(ChantContext& ctxt) {
    setGlyph(ctxt, glyphCode);
    // Over the staff while the note is inside it, just over the note above it.
    setStaffPosition(ctxt, std::max(note->staffPosition + 1, 4));
    // The ring glyphs lie half their width left of their box; this centres them.
    bounds.x = note->bounds.x + bounds.width / 2;
}

} // namespace neumora
