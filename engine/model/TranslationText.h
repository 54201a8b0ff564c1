#pragma once

#include "drawing/TextElement.h"

namespace neumora {

class ChantNotationElement;

// A translation line under the lyrics. The text "/" is an end marker: it
// shows nothing and marks where the translation before it ends.
class TranslationText : public TextElement {
public:
    ChantNotationElement* notation = nullptr;
    int translationIndex = 0;
    ChantNotationElement* endNeume = nullptr;
    bool isEndMarker = false;
    double padding = 0;

    TranslationText(ChantContext& ctxt, const std::u16string& text, ChantNotationElement* notation,
                    int sourceIndex);
};

} // namespace neumora
