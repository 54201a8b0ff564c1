#pragma once

#include "model/Neume.h"

namespace neumora {

class Porrectus : public Neume {
public:
    const char* className() const override { return "Porrectus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // The note after a swash: it stands on the swash's right end.
    static GlyphCode lastNoteGlyph(const Note& note);
};

} // namespace neumora
