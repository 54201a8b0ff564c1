/*
 * Declares the half bar, a divider that lays out its own single stroke.
 */
#pragma once

#include "model/Divider.h"

namespace neumora {

class HalfBar : public Divider {
public:
    const char* className() const override { return "HalfBar"; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
