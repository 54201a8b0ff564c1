/*
 * Declares the three-note tristropha neume with its own layout and marking placement.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Tristropha : public Neume {
public:
    const char* className() const override { return "Tristropha"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
