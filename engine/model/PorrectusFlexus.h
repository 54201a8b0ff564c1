#pragma once

#include "model/Neume.h"

#include <utility>

namespace neumora {

class PorrectusFlexus : public Neume {
public:
    const char* className() const override { return "PorrectusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // The glyphs of the two notes that fall after a swash, decided by the
    // last one.
    static std::pair<GlyphCode, GlyphCode> flexusGlyphs(const Note& last);
};

} // namespace neumora
