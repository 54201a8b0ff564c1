/*
 * Declares a Neume kind named "Torculus" that overrides layout and marking placement.
 */
#pragma once

#include "notation/Neume.h"

namespace neumora {

class Torculus : public Neume {
public:
    const char* className() const override { return "Torculus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
