#pragma once

#include "model/Divider.h"

namespace neumora {

// A breath mark on the top line; it leaves accidentals in force.
class Virgula : public Divider {
public:
    int staffPosition = 3;

    const char* className() const override { return "Virgula"; }
    bool resetsAccidentals() const override { return false; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
