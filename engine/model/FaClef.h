#pragma once

#include "model/Clef.h"

namespace neumora {

// The clef that marks Fa on its line.
class FaClef : public Clef {
public:
    using Clef::Clef;
    const char* className() const override { return "FaClef"; }

protected:
    int clefStep() const override;
    GlyphCode clefGlyph() const override { return GlyphCode::FaClef; }
    std::unique_ptr<Clef> makeSameKind() const override;
};

} // namespace neumora
