#pragma once

#include "drawing/GlyphVisualizer.h"
#include "model/Neume.h"
#include "model/Note.h"

#include <memory>
#include <vector>

namespace neumora::testing {

// A note as the reader leaves it, before any layout.
inline std::unique_ptr<Note> makeNote(int staffPosition, NoteShape shape = NoteShape::Default,
                                      LiquescentType liquescent = LiquescentType::None,
                                      NoteShapeModifiers modifiers = NoteShapeModifiers::None) {
    auto note = std::make_unique<Note>();
    note->staffPosition = staffPosition;
    note->shape = shape;
    note->liquescent = liquescent;
    note->shapeModifiers = modifiers;
    return note;
}

// A neume of the given kind with plain notes at these staff positions.
template <class Kind> std::unique_ptr<Kind> makeNeume(const std::vector<int>& positions) {
    auto neume = std::make_unique<Kind>();
    for (int position : positions)
        neume->addNote(makeNote(position));
    return neume;
}

// A note already given its glyph and placed at x, added to a neume: what a
// marking finds when its neume lays it out.
inline Note& addPlacedNote(Neume& neume, ChantContext& ctxt, int position, double x,
                           GlyphCode code = GlyphCode::PunctumQuadratum) {
    auto note = makeNote(position);
    note->setGlyph(ctxt, code);
    note->bounds.x = x;
    Note& placed = *note;
    neume.addNote(std::move(note));
    return placed;
}

inline GlyphCode glyphOf(const Note& note) {
    return note.glyphVisualizer->glyphCode;
}

// The visualizers of a neume that are of one type, in drawing order.
template <class T> std::vector<T*> visualizersOf(const Neume& neume) {
    std::vector<T*> result;
    for (auto* visualizer : neume.visualizers)
        if (auto* typed = dynamic_cast<T*>(visualizer)) result.push_back(typed);
    return result;
}

} // namespace neumora::testing
