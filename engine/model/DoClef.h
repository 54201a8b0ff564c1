#pragma once

#include "model/Clef.h"

namespace neumora {

// The clef that marks Do on its line.
class DoClef : public Clef {
public:
    using Clef::Clef;
    const char* className() const override { return "DoClef"; }

protected:
    int clefStep() const override;
    GlyphCode clefGlyph() const override { return GlyphCode::DoClef; }
    std::unique_ptr<Clef> makeSameKind() const override;
};

} // namespace neumora
