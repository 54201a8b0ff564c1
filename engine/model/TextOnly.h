#pragma once

#include "model/ChantNotationElement.h"

namespace neumora {

// A place that carries a syllable's text without notes.
class TextOnly : public ChantNotationElement {
public:
    int sourceLength = 0;

    TextOnly(int sourceIndex, int sourceLength);
    const char* className() const override { return "TextOnly"; }
    bool isTextOnly() const override { return true; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
