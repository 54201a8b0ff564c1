/*
 * Declares the distropha neume, which overrides Neume's layout and marking placement.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Distropha : public Neume {
public:
    const char* className() const override { return "Distropha"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
