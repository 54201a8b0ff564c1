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
    static std::string_view trim(std::string_view text);
    // Splits at "\n" only, as the editor's text box separates its lines.
    static std::vector<std::string_view> splitLines(std::string_view text);
};

} // namespace neumora
