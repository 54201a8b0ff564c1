#pragma once

#include <string>
#include <string_view>

// Stepping through UTF-16 text by code point. A lone surrogate stands for
// itself, so that it reaches the shaper (and its .notdef) as the browser's
// does, rather than becoming a replacement character.
namespace neumora::fonts {

// The code point at text[i]; next is set to the index after it.
inline char32_t codePointAt(std::u16string_view text, size_t i, size_t& next) {
    char16_t c = text[i];
    next = i + 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        next = i + 2;
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return c;
}

inline void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

} // namespace neumora::fonts
