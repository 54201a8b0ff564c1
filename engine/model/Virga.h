/*
 * Declares the one-note virga neume with its own layout and marking placement.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Virga : public Neume {
public:
    const char* className() const override { return "Virga"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
