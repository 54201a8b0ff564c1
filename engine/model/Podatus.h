/*
 * Declares the two-note podatus neume, laid out and marked by shared helpers.
 */
#pragma once

#include "model/Neume.h"

namespace neumora {

class Podatus : public Neume {
public:
    const char* className() const override { return "Podatus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
