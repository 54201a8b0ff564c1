/*
 * Declares the quarter bar, a divider with its own bar layout.
 */
#pragma once

#include "model/Divider.h"

namespace neumora {

class QuarterBar : public Divider {
public:
    const char* className() const override { return "QuarterBar"; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
