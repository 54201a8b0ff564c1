#pragma once

#include <string>
#include <string_view>

namespace neumora {

// The engine keeps text as UTF-16, so that every position is an offset into
// the editor's text box; files and the command line are UTF-8.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
void appendUtf8(std::string& out, std::u16string_view utf16);
// One code point in UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void appendCodePoint(std::string& out, char32_t codePoint);

// Unicode white space (the characters a JavaScript \s matches).
bool isWhiteSpace(char16_t c);
// The text without its trailing white space, or without white space at
// both ends (as JavaScript's trim).
std::u16string_view trimTrailingWhiteSpace(std::u16string_view text);
std::u16string_view trimWhiteSpace(std::u16string_view text);

} // namespace neumora
