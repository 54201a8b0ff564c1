#pragma once

#include <string>

namespace neumora {

class TextElement;

// A centring written with braces, as in f{i}re or {fenced}: the part of a
// lyric to centre on its note instead of the vowel.
class LyricCentring {
public:
    int start = -1;
    int length = 0;

    bool isSet() const { return start >= 0; }

    // Finds the first "{" and a first "}" after it, both outside verbatim
    // blocks, and removes them from the text; positions then count in the
    // text without the braces. Unpaired braces stay as text.
    static LyricCentring takeBraces(std::u16string& text);

    // The same centring in positions of the lyric's displayed text, which
    // lacks the markup that the written text has. Each run knows where it
    // began in the written text; a start that falls in no run is kept.
    LyricCentring inDisplayedText(const TextElement& lyric) const;
};

} // namespace neumora
