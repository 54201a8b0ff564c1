/*
 * Declares the oriscus neume with its own layout and marking placement.
 */
#pragma once

#include "notation/Neume.h"

namespace neumora {

class Oriscus : public Neume {
public:
    const char* className() const override { return "Oriscus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
