/*
 * Declares the one-note neume whose glyph and episema sides both come from its single note.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Apostropha : public Neume {
public:
    const char* className() const override { return "Apostropha"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    static GlyphCode getNoteGlyphCode(const Note& note);
};

} // namespace neumora
