#pragma once

#include <string_view>
#include <vector>

namespace neumora {

// Words written before a syllable with no notes of their own, as in
// "Ps. Dixit(f)": each is a place of its own in the chant, instead of
// hanging off the first note of the next word. Signs, numbers and
// punctuation stay with the syllable they introduce or end ("* prae",
// "2. Qui", "<sp>V/</sp>. Et", "um :"), and so do elided words sung on the
// same note ("br<e>ae</e>, et"), stacked verses ("a|b"), bracketed texts and
// styles still open at the blank.
class LeadingTextWords {
public:
    // Where each new place begins in the word (just after the blanks that
    // end the place before), in order; empty when the word stays whole. A
    // word without notes in its first parentheses (or without any) stays whole.
    static std::vector<size_t> cuts(std::u16string_view word);
};

} // namespace neumora
