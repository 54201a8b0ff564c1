/*
 * Declares the clivis neume, which overrides layout and marking placement for its two notes.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Clivis : public Neume {
public:
    const char* className() const override { return "Clivis"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
