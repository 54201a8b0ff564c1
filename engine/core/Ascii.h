#pragma once

// ASCII character classes and case, for char and char16_t alike. The C
// library's <cctype> depends on the locale, takes an int (a negative char is
// undefined) and knows nothing of char16_t; GABC's syntax is plain ASCII.

#include <string>
#include <string_view>

namespace neumora::ascii {

template <typename Char> constexpr bool isDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

template <typename Char> constexpr bool isLetter(Char c) {
    return (c >= Char('a') && c <= Char('z')) || (c >= Char('A') && c <= Char('Z'));
}

// Space, tab, line feed, carriage return, form feed, vertical tab.
template <typename Char> constexpr bool isSpace(Char c) {
    return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
}

template <typename Char> constexpr Char toLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <typename Char> std::basic_string<Char> lowered(std::basic_string_view<Char> text) {
    std::basic_string<Char> out(text);
    for (Char& c : out)
        c = toLower(c);
    return out;
}

} // namespace neumora::ascii
