#pragma once

#include "model/Neume.h"

namespace neumora {

class Torculus : public Neume {
public:
    const char* className() const override { return "Torculus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // Also the first note of the torculus resupinus and its flexus.
    static GlyphCode firstNoteGlyph(const Note& note);

private:
    static GlyphCode lastNoteGlyph(const Note& note);
};

} // namespace neumora
