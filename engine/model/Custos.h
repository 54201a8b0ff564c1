#pragma once

#include "drawing/GlyphCode.h"
#include "model/ChantNotationElement.h"

namespace neumora {

class Clef;

// The guide note that shows where the next line begins. An automatic one
// finds its height from the next neume.
class Custos : public ChantNotationElement {
public:
    bool automatic = false;
    int staffPosition = 0;

    explicit Custos(bool automatic = false) : automatic(automatic) {}
    const char* className() const override { return "Custos"; }
    bool isCustos() const override { return true; }

    static GlyphCode getGlyphCode(int staffPosition);
    // Where a custos shows the first note of next as clef reads it (fallback
    // without either), kept within reach of the staff.
    static int staffPositionFor(const ChantNotationElement* next, const Clef* clef, int fallback);
    void resetDependencies() override;
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
