#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace neumora {

// Character tables of the lyric markup: the extra chant font's signs, the
// acute accent of a vowel and the vowel ligatures.
class TextGlyphs {
public:
    // The private-use character of a sign of the extra font ("Cross" is
    // U+E02C); names match exactly, case included.
    static std::optional<char16_t> greextraGlyph(std::string_view name);
    static std::optional<char16_t> greextraGlyph(std::u16string_view name);
    // The accented form of a one-character vowel; anything else unchanged.
    static std::u16string addAccent(const std::u16string& vowel);
    // "ae"/"AE"/"Ae" and "oe"/"OE"/"Oe" as one letter; anything else unchanged.
    static std::u16string makeLigature(const std::u16string& vowels);
};

} // namespace neumora
