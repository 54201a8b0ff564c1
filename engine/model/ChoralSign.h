#pragma once

#include "drawing/ChantContext.h"
#include "drawing/TextElement.h"

namespace neumora {

class Note;

// A small text beside a note, set at one and a half staff intervals.
class ChoralSign : public TextElement {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Default;

    ChoralSign(ChantContext& ctxt, const std::u16string& text, Note* note, int sourceIndex);
    // Measures and places the sign over (or under) its note.
    void performLayout(ChantContext& ctxt);
};

} // namespace neumora
