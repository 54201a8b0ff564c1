#pragma once

#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"

namespace neumora {

class Note;

// An acute, grave, circle or semicircle over a note.
class Accent : public GlyphVisualizer {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Above;

    Accent(ChantContext& ctxt, Note* note, GlyphCode code = GlyphCode::AcuteAccent);
    void performLayout(ChantContext& ctxt);
};

} // namespace neumora
