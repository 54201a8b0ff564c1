/*
 * Recognises whitespace as whole UTF-8 sequences from their lead and continuation bytes, and
 * builds skipping, trimming, line splitting and clef measuring on that one test. whitespaceBefore
 * finds the character ending at a position by trying one, two and three bytes back.
 */
#include "EditorText.h"

#include "core/Ascii.h"

namespace neumora {

size_t EditorText::whitespaceAt(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const auto byte = [&](size_t i) {
        // Reading past the end gives 0, which matches no continuation byte, so a cut-off sequence
        // is not whitespace.
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0u;
    };
    const unsigned c = byte(0);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    switch (c) {
    case 0xC2: // U+00A0
        return byte(1) == 0xA0 ? 2 : 0;
    case 0xE1: // U+1680
        return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;
    case 0xE2: {
        const unsigned c1 = byte(1), c2 = byte(2);
        if (c1 == 0x80) // U+2000..U+200A, U+2028, U+2029, U+202F
            return (c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF ? 3 : 0;
        return c1 == 0x81 && c2 == 0x9F ? 3 : 0; // U+205F
    }
    case 0xE3: // U+3000
        return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
    case 0xEF: // U+FEFF
        return byte(1) == 0xBB && byte(2) == 0xBF ? 3 : 0;
    default:
        return 0;
    }
}

size_t EditorText::whitespaceBefore(std::string_view text, size_t end) {
    const std::string_view head = text.substr(0, end);
    // The cut at end keeps whitespaceAt from reading past it; for "a\xC2\xA0" and end 3, one byte
    // back gives 0 and two give 2.
    for (size_t length = 1; length <= 3 && length <= head.size(); ++length)
        if (whitespaceAt(head, head.size() - length) == length) return length;
    return 0;
}

size_t EditorText::skipWhitespace(std::string_view text, size_t pos) {
    while (const size_t length = whitespaceAt(text, pos))
        pos += length;
    return pos;
}

std::string_view EditorText::trim(std::string_view text) {
    const size_t begin = skipWhitespace(text, 0);
    size_t end = text.size();
    // Trailing whitespace is taken from the back; the end > begin bound leaves all-whitespace text
    // empty.
    while (end > begin) {
        const size_t length = whitespaceBefore(text, end);
        if (length == 0) break;
        end -= length;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> EditorText::splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        // Text ending in "\n" gives a last empty line, and empty text gives one empty line; "\r"
        // stays in the line.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

size_t EditorText::clefLength(std::string_view text) {
    // Four bytes is the shortest clef, as in "(c3)".
    if (text.size() < 4 || text[0] != '(' || !ascii::isLetter(text[1])) return 0;
    size_t pos = 2;
    // A 'b' counts only when a digit follows: "(cb3) a" moves pos to 3, finds ')' at 4 and returns
    // 6 after the space.
    if ((text[pos] == 'b' || text[pos] == 'B') && pos + 1 < text.size() &&
        ascii::isDigit(text[pos + 1]))
        ++pos;
    if (pos + 1 >= text.size() || !ascii::isDigit(text[pos]) || text[pos + 1] != ')') return 0;
    return skipWhitespace(text, pos + 2);
}

} // namespace neumora
