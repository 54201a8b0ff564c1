#pragma once

#include "drawing/ChantContext.h"
#include "drawing/ChantLayoutElement.h"

namespace neumora {

class Note;

enum class HorizontalEpisemaAlignment { Default = 0, Left = 1, Center = 2, Right = 3 };

// A short bar above or below a note.
class HorizontalEpisema : public ChantLayoutElement {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Default;
    bool terminating = false; // does not join the episema of the next note
    HorizontalEpisemaAlignment alignment = HorizontalEpisemaAlignment::Default;

    explicit HorizontalEpisema(Note* note) : note(note) {}
    // Places the bar in its neume's coordinates, clear of staff lines.
    void performLayout(ChantContext& ctxt);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;
};

} // namespace neumora
