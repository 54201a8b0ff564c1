/*
 * Declares the four-note torculus resupinus neume with its own layout and marking placement.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class TorculusResupinus : public Neume {
public:
    const char* className() const override { return "TorculusResupinus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
