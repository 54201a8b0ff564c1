/*
 * Declares the single-note punctum neume; its glyph choice is a static method needing only the
 * note.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Punctum : public Neume {
public:
    const char* className() const override { return "Punctum"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    static GlyphCode glyphFor(const Note& note);
};

} // namespace neumora
