/*
 * Declares a Neume kind named "ScandicusFlexus" that overrides layout and marking placement.
 */
#pragma once

#include "notation/Neume.h"

namespace neumora {

class ScandicusFlexus : public Neume {
public:
    const char* className() const override { return "ScandicusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
