#pragma once

#include "model/Neume.h"

namespace neumora {

class Scandicus : public Neume {
public:
    const char* className() const override { return "Scandicus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;

private:
    // A podatus followed by a virga, rather than a punctum and a podatus.
    bool hasVirgaForm() const { return note(2)->shape == NoteShape::Virga; }
};

} // namespace neumora
