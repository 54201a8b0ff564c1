/*
 * Declares a Neume kind named "Scandicus" that overrides layout and marking placement.
 */
#pragma once

#include "notation/Neume.h"

namespace neumora {

class Scandicus : public Neume {
public:
    const char* className() const override { return "Scandicus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
