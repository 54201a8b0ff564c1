/*
 * Declares the two-virga neume that lays out its notes and positions their markings.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Bivirga : public Neume {
public:
    const char* className() const override { return "Bivirga"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
