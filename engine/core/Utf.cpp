/*
 * Converts between the engine's UTF-16 text and UTF-8, replacing anything undecodable with U+FFFD
 * instead of failing, and trims white space by the JavaScript definition. Every UTF-8 output goes
 * through appendCodePoint, so invalid values are handled in one place.
 */
#include "core/Utf.h"

namespace neumora {

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    // A UTF-16 result never has more units than the UTF-8 input has bytes: one to three bytes make
    // one unit, four make two.
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    // A continuation byte has the form 10xxxxxx; a position past the end counts as not one.
    auto cont = [&](size_t k) {
        return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c, len = 1;
        } else if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), len = 2;
            // Overlong forms still consume their full length but decode to U+FFFD.
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), len = 3;
            // Encoded surrogates are rejected too, as they cannot stand alone in UTF-16.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                 (s[i + 3] & 0x3F);
            len = 4;
            // Lead bytes F5 to F7 pass the mask above and are caught here by the U+10FFFF limit.
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        } else {
            // A malformed byte becomes one replacement character, as a decoder would.
            cp = 0xFFFD, len = 1;
        }
        i += len;
        // Example: U+1F600 less 0x10000 is 0xF600, giving the pair D83D, DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

void appendCodePoint(std::string& out, char32_t cp) {
    // Replaced before encoding, so no surrogate or value past U+10FFFF is ever written.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf8(std::string& out, std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Only a high surrogate followed by a low one is combined; the extra increment consumes
        // the low one.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        appendCodePoint(out, cp); // a lone surrogate becomes the replacement character
    }
}

std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    appendUtf8(out, s);
    return out;
}

bool isWhiteSpace(char16_t c) {
    switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        // U+2000 to U+200A are the typographic spaces.
        return c >= 0x2000 && c <= 0x200A;
    }
}

std::u16string_view trimTrailingWhiteSpace(std::u16string_view text) {
    size_t end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1]))
        --end;
    // The result views the caller's storage, so that text must outlive it.
    return text.substr(0, end);
}

std::u16string_view trimWhiteSpace(std::u16string_view text) {
    text = trimTrailingWhiteSpace(text);
    size_t begin = 0;
    while (begin < text.size() && isWhiteSpace(text[begin]))
        ++begin;
    return text.substr(begin);
}

} // namespace neumora
