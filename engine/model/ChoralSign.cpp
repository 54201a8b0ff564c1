#include "model/ChoralSign.h"

#include "model/Note.h"

#include <algorithm>
#include <stdexcept>

namespace neumora {

ChoralSign::ChoralSign(ChantContext& ctxt, const std::u16string& text, Note* note, int sourceIndex)
    : TextElement(ctxt, ctxt.textStyle(TextType::choralSign).prefix.value_or(u"") + text,
                  TextType::choralSign, "start", sourceIndex),
      note(note) {}

void ChoralSign::performLayout(ChantContext& ctxt) {
    if (!note) throw std::logic_error("A choral sign has no note");
    recalculateMetrics(ctxt);
    // A sign narrower than a punctum is centred over it.
    bounds.x = note->bounds.x + std::max(0.0, (ctxt.staffInterval - bounds.width) / 2);
    // The ink keeps clear of the staff line or space next to the note.
    const bool even = note->staffPosition % 2 == 0;
    double position;
    if (positionHint == MarkingPositionHint::Below)
        position = note->staffPosition - 2 + (even ? 0.3 : 1);
    else
        position = note->staffPosition + 2 + (even ? 0.3 : -0.4);
    bounds.y = ctxt.calculateHeightFromStaffPosition(position) + origin.y;
}

} // namespace neumora
