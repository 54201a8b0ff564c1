/*
 * Keeps a note's markings behind one pointer that is made on the first edit. Keeps the note's
 * glyph visualizer in step with the note: setGlyph makes or reuses the visualizer, places it and
 * copies its box and origin onto the note. createSvgNode needs setGlyph to have run first.
 */
#include "model/Note.h"

#include "drawing/GlyphVisualizer.h"
#include "model/AboveLinesText.h"
#include "model/ChoralSign.h"
#include "model/Markings.h"

#include <stdexcept>

namespace neumora {

NoteMarks::NoteMarks() = default;

NoteMarks::~NoteMarks() = default;

Note::Note(std::optional<Pitch> pitch) : pitch(pitch) {}

Note::~Note() = default;

const NoteMarks& Note::marks() const {
    // One shared empty set serves every unmarked note, so reading never allocates.
    static const NoteMarks none;
    return marks_ ? *marks_ : none;
}

NoteMarks& Note::editMarks() {
    if (!marks_) marks_ = std::make_unique<NoteMarks>();
    return *marks_;
}

void Note::setGlyph(ChantContext& ctxt, GlyphCode code) {
    if (glyphVisualizer)
        glyphVisualizer->setGlyph(ctxt, code);
    else
        glyphVisualizer.emplace(ctxt, code);
    glyphVisualizer->setStaffPosition(ctxt, staffPosition);
    bounds = glyphVisualizer->bounds;
    origin = glyphVisualizer->origin;
}

SvgNodePtr Note::createSvgNode(ChantContext& ctxt) {
    if (!glyphVisualizer) throw std::logic_error("Note.createSvgNode: the note has no glyph");
    // Layout may have moved the note since setGlyph, so its x and y are copied back before
    // drawing.
    glyphVisualizer->bounds.x = bounds.x;
    glyphVisualizer->bounds.y = bounds.y;
    return glyphVisualizer->createSvgNode(ctxt, this);
}

} // namespace neumora
