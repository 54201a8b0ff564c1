#pragma once

#include "model/ChantNotationElement.h"

#include <memory>

namespace neumora {

// A line break written in the source; the line before it is justified or not.
class ChantLineBreak : public ChantNotationElement {
public:
    bool justify = false;
    bool drawsCustos = true; // "z-" ends the line without one

    explicit ChantLineBreak(bool justify);
    const char* className() const override { return "ChantLineBreak"; }
    bool isLineBreak() const override { return true; }
    std::unique_ptr<ChantLineBreak> clone() const {
        auto copy = std::make_unique<ChantLineBreak>(justify);
        copy->drawsCustos = drawsCustos;
        return copy;
    }
    // Takes no room and measures nothing; it stays marked for layout.
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
