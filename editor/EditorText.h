#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// Plain-text helpers of the editor's transforms. Text is UTF-8; whitespace
// is what a browser's trim() and the "\s" of its patterns take: the ASCII
// spaces and line ends plus the Unicode spaces (no-break space, byte order
// mark, line and paragraph separators and the other space separators).
class EditorText {
public:
    EditorText() = delete;

    // Length in bytes of the whitespace character at pos, 0 when there is none.
    static size_t whitespaceAt(std::string_view text, size_t pos);
    // Length in bytes of the whitespace character that ends just before end,
    // 0 when there is none.
    static size_t whitespaceBefore(std::string_view text, size_t end);
    // The first position from pos on that is not whitespace.
    static size_t skipWhitespace(std::string_view text, size_t pos);
    static std::string_view trim(std::string_view text);
    // Splits at "\n" only, as the editor's text box separates its lines.
    static std::vector<std::string_view> splitLines(std::string_view text);

    // Length of a clef opening the text, "(", a letter, an optional "b", a
    // digit and ")" (letters in either case), with the whitespace after it;
    // 0 when the text does not start with one.
    static size_t clefLength(std::string_view text);
};

} // namespace neumora
