/*
 * Declares the double bar, a divider that identifies itself as a double bar and lays itself out.
 */
#pragma once

#include "model/Divider.h"

namespace neumora {

class DoubleBar : public Divider {
public:
    const char* className() const override { return "DoubleBar"; }
    bool isDoubleBar() const override { return true; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
