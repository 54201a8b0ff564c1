#pragma once

#include "model/Neume.h"

namespace neumora {

class Oriscus : public Neume {
public:
    const char* className() const override { return "Oriscus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // A lone oriscus without a written direction leans toward the next neume,
    // so it is laid out again when that neume may have changed.
    void resetDependencies() override;

private:
    GlyphCode glyphFor(const ChantContext& ctxt) const;
};

} // namespace neumora
