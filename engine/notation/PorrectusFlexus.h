/*
 * Declares a Neume kind named "PorrectusFlexus" that overrides layout and marking placement.
 */
#pragma once

#include "notation/Neume.h"

namespace neumora {

class PorrectusFlexus : public Neume {
public:
    const char* className() const override { return "PorrectusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
