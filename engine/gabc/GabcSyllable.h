#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// One syllable of a GABC word: its lyric text as written and the notation
// data between its parentheses.
class GabcSyllable {
public:
    int offset = 0;              // where the syllable begins in the word
    std::u16string rawText;      // everything before its "("
    std::u16string notationData; // between the parentheses; empty without them

    // Cuts a word into syllables, skipping the blanks before each. A "("
    // inside a verbatim block belongs to the text.
    static std::vector<GabcSyllable> split(std::u16string_view word);

    // Tildes stand for blanks, except inside <sp>...</sp>, which reads its
    // own tilde. The length does not change.
    static std::u16string replaceTildes(std::u16string_view rawText);

    // The end of the verbatim block "<v>...</v>" that opens at `at`, or npos
    // when none opens there or it is never closed.
    static size_t verbatimBlockEnd(std::u16string_view text, size_t at);
};

} // namespace neumora
