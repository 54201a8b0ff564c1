/*
 * Declares the climacus neume, which overrides Neume's layout and marking placement.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Climacus : public Neume {
public:
    const char* className() const override { return "Climacus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
