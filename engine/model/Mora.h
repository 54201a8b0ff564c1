#pragma once

#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"

namespace neumora {

class Note;

// The dot after a note that lengthens it.
class Mora : public GlyphVisualizer {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Default;
    double horizontalOffset = 0;

    Mora(ChantContext& ctxt, Note* note);
    void performLayout(ChantContext& ctxt);
};

} // namespace neumora
