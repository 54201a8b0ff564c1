/*
 * Declares the five-note torculus resupinus flexus neume with its own layout and marking
 * placement.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class TorculusResupinusFlexus : public Neume {
public:
    const char* className() const override { return "TorculusResupinusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
