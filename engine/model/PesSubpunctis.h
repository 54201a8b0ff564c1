/*
 * Declares the pes subpunctis neume: a podatus with diamonds after it.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class PesSubpunctis : public Neume {
public:
    const char* className() const override { return "PesSubpunctis"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
