/*
 * Declares the neume made only of diamonds, laid out and marked from its first note.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class PunctaInclinata : public Neume {
public:
    const char* className() const override { return "PunctaInclinata"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
