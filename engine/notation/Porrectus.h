/*
 * Declares the porrectus neume with its own layout and marking placement.
 */
#pragma once

#include "notation/Neume.h"

namespace neumora {

class Porrectus : public Neume {
public:
    const char* className() const override { return "Porrectus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
