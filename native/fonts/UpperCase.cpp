/*
 * Upper-cases single code points for synthesised small capitals. append first looks c up in a
 * table of letters whose capitals are several letters; otherwise it writes map's one-to-one result
 * as UTF-16. map uses the C.UTF-8 locale opened by the constructor, and uses its hand rules only
 * when that locale could not be opened.
 */
#include "UpperCase.h"

#include "CodePoints.h"

#include <wctype.h>

namespace neumora::fonts {

UpperCase::UpperCase() {
    // newlocale gives a null locale_t when C.UTF-8 cannot be opened; locale_ then stays null and
    // map falls back to its hand rules.
    locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
}

UpperCase::~UpperCase() {
    if (locale_) freelocale(locale_);
}

bool UpperCase::append(std::u16string& out, char32_t c) const {
    static constexpr struct {
        char32_t from;
        const char16_t* to;
    } expanding[] = {{0xDF, u"SS"},        {0x149, u"\u02BCN"},  {0x1F0, u"J\u030C"},
                     {0x1E96, u"H\u0331"}, {0x1E97, u"T\u0308"}, {0x1E98, u"W\u030A"},
                     {0x1E99, u"Y\u030A"}, {0x1E9A, u"A\u02BE"}, {0xFB00, u"FF"},
                     {0xFB01, u"FI"},      {0xFB02, u"FL"},      {0xFB03, u"FFI"},
                     {0xFB04, u"FFL"},     {0xFB05, u"ST"},      {0xFB06, u"ST"}};
    for (const auto& e : expanding) {
        if (e.from == c) {
            out += e.to;
            return true;
        }
    }
    char32_t upper = map(c);
    appendUtf16(out, upper);
    // True only when the code point changed, so a capital or a caseless character passed in
    // reports false.
    return upper != c;
}

char32_t UpperCase::map(char32_t c) const {
    if (locale_) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale_));
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        bool oddIsLower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (oddIsLower) return (c & 1) ? c - 1 : c;
        if (c == 0x17F) return 'S';
        return (c & 1) ? c : c - 1;
    }
    if (c == 0x131) return 'I';
    return c;
}

} // namespace neumora::fonts
