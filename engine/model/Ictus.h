#pragma once

#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"

namespace neumora {

class Note;

// A small vertical stroke above or below a note.
class Ictus : public GlyphVisualizer {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Default;

    Ictus(ChantContext& ctxt, Note* note);
    void performLayout(ChantContext& ctxt);
};

} // namespace neumora
