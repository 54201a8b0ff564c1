#pragma once

#include "model/Divider.h"

namespace neumora {

// A short bar of the Dominican books, placed by its number 1 to 6.
class DominicanBar : public Divider {
public:
    int staffPosition = 0;

    explicit DominicanBar(int number);
    const char* className() const override { return "DominicanBar"; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
