#pragma once

#include <string_view>

namespace neumora {

class GabcProblems;

// A pass over a whole GABC text (header, "%%" line and body, as the user
// wrote it) that finds what the reader would silently skip or misread: a
// header line without ":", a missing "%%" line, parentheses that do not pair,
// markup tags left open or closed without opening, a chant that does not
// start with a clef. The characters inside the parentheses are the reader's
// to judge: it reports what it skips there itself.
class GabcChecker {
public:
    GabcChecker() = delete;

    // Positions are UTF-16 units from the start of text. Lines end at "\n";
    // the first line that is "%%" (blanks aside) ends the header, as in the
    // editor's own reading of the text.
    static void check(std::u16string_view text, GabcProblems& problems);
};

} // namespace neumora
