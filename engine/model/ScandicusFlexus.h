#pragma once

#include "model/Neume.h"

namespace neumora {

class ScandicusFlexus : public Neume {
public:
    const char* className() const override { return "ScandicusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;

private:
    // A podatus followed by a clivis, rather than a punctum, a podatus and a
    // last punctum.
    bool hasVirgaForm() const { return note(2)->shape == NoteShape::Virga; }
    static GlyphCode lastNoteGlyph(const Note& note);
};

} // namespace neumora
