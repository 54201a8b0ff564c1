#pragma once

#include "drawing/TextElement.h"

namespace neumora {

class ChantNotationElement;

// A text over the staff (a cantor's part, a rubric), italic by default.
class AboveLinesText : public TextElement {
public:
    ChantNotationElement* notation = nullptr;
    int alIndex = 0;
    double padding = 0;

    AboveLinesText(ChantContext& ctxt, const std::u16string& text, ChantNotationElement* notation,
                   int sourceIndex);
};

} // namespace neumora
