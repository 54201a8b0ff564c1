#pragma once

#include "model/TitleTextElement.h"

#include <string>

namespace neumora {

// The text set at the left or the right edge of the line below the titles.
// It keeps its natural width: it is never wrapped.
class TextLeftRight : public TitleTextElement {
public:
    enum class Side { Left, Right };

    std::string extraClass; // "textLeft" or "textRight"
    std::string headerKey;  // the GABC header key the text comes from

    TextLeftRight(ChantContext& ctxt, const std::u16string& text, Side side);

    double padding(const ChantContext& ctxt) const override;
    // The side's class goes first: "textLeft textLeftRight".
    std::string getCssClasses() const override;
};

} // namespace neumora
