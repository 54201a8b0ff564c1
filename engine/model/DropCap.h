#pragma once

#include "drawing/TextElement.h"

#include <optional>
#include <string>

namespace neumora {

// The large initial letter taken from the first lyric of the score.
class DropCap : public TextElement {
public:
    double padding = 0;
    // The source letters the initial took from its syllable.
    std::u16string sourceGabc;

    DropCap(ChantContext& ctxt, const std::u16string& text, int sourceIndex);

    // The letter an initial shows for the first character of a syllable: its
    // capital, or its small letter when the syllable is set in small capitals
    // (which draw it as a small capital). Absent for a character without a
    // case, or whose capital is not one character (as for "ß").
    static std::optional<char16_t> letterFor(char16_t c, bool smallCaps);

protected:
    bool isDropCap() const override { return true; }
};

} // namespace neumora
