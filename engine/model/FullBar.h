/*
 * Declares the full bar, a divider that lays out its own single stroke.
 */
#pragma once

#include "model/Divider.h"

namespace neumora {

class FullBar : public Divider {
public:
    const char* className() const override { return "FullBar"; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
