#pragma once

#include "drawing/TextElement.h"

namespace neumora {

// One line of the small text set above the initial (the kind of chant, its
// mode).
class Annotation : public TextElement {
public:
    double padding = 0;

    Annotation(ChantContext& ctxt, const std::u16string& text);
};

} // namespace neumora
