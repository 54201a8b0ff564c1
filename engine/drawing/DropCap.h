#pragma once

#include "drawing/TextElement.h"

namespace neumora {

// The large initial letter taken from the first lyric of the score.
class DropCap : public TextElement {
public:
    double padding = 0;

    DropCap(ChantContext& ctxt, const std::u16string& text, int sourceIndex);
};

} // namespace neumora
