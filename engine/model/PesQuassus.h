/*
 * Declares the two-note pes quassus neume, which keeps its markings where written.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class PesQuassus : public Neume {
public:
    const char* className() const override { return "PesQuassus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
