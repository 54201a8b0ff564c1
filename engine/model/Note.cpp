#include "model/Note.h"

#include "drawing/GlyphVisualizer.h"
#include "model/AboveLinesText.h"
#include "model/ChoralSign.h"
#include "model/Markings.h"

#include <stdexcept>

namespace neumora {

Note::Note(std::optional<Pitch> pitch) : pitch(pitch) {}

Note::~Note() = default;

void Note::setGlyph(ChantContext& ctxt, GlyphCode code) {
    if (glyphVisualizer)
        glyphVisualizer->setGlyph(ctxt, code);
    else
        glyphVisualizer = std::make_unique<GlyphVisualizer>(ctxt, code);
    glyphVisualizer->setStaffPosition(ctxt, staffPosition);
    bounds = glyphVisualizer->bounds;
    origin = glyphVisualizer->origin;
}

SvgNodePtr Note::createSvgNode(ChantContext& ctxt) {
    if (!glyphVisualizer) throw std::logic_error("Note.createSvgNode: the note has no glyph");
    glyphVisualizer->bounds.x = bounds.x;
    glyphVisualizer->bounds.y = bounds.y;
    return glyphVisualizer->createSvgNode(ctxt, this);
}

} // namespace neumora
