#pragma once

#include "model/ChantNotationElement.h"

namespace neumora {

// A bar that divides the chant; all but the virgula cancel accidentals.
class Divider : public ChantNotationElement {
public:
    bool isDivider() const override { return true; }
    bool resetsAccidentals() const override { return true; }

protected:
    // Lays out the bars between these staff positions, side by side, with
    // the origin at the middle of their width.
    void layoutBars(ChantContext& ctxt, double fromPosition, double toPosition, int count = 1);
};

} // namespace neumora
