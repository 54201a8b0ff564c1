/*
 * Declares the three-note trivirga neume with its own layout and marking placement.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Trivirga : public Neume {
public:
    const char* className() const override { return "Trivirga"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
