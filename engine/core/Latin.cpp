/*
 * Finds the vowel nucleus of a Latin syllable for lyric centring. findVowelSegment walks the text
 * from the start index, and at each position it first tries to skip a consonantal prefix before
 * asking nucleusAt for a nucleus. fold makes upper and lower case match for ASCII and the listed
 * accented capitals. isSingleVowel decides which letters can form a one-letter nucleus.
 * Latin::instance is the single object that Language::find returns for the key "latin".
 */
#include "core/Latin.h"

#include <map>

namespace neumora {

namespace {

// Lower-cases the letters the rule knows; everything else stays as it is.
char16_t fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    switch (c) {
    case u'Á':
        return u'á';
    case u'É':
        return u'é';
    case u'Í':
        return u'í';
    case u'Ó':
        return u'ó';
    case u'Ú':
        return u'ú';
    case u'Ä':
        return u'ä';
    case u'Ë':
        return u'ë';
    case u'Ï':
        return u'ï';
    case u'Ö':
        return u'ö';
    case u'Ü':
        return u'ü';
    case u'Å':
        return u'å';
    case u'Æ':
        return u'æ';
    case u'Œ':
        return u'œ';
    case u'Ý':
        return u'ý';
    case u'Ÿ':
        return u'ÿ';
    case u'Ǽ':
        return u'ǽ';
    case u'Ů':
        return u'ů';
    case u'Ā':
        return u'ā';
    case u'Ē':
        return u'ē';
    case u'Ī':
        return u'ī';
    case u'Ō':
        return u'ō';
    case u'Ū':
        return u'ū';
    case u'Ă':
        return u'ă';
    case u'Ĕ':
        return u'ĕ';
    case u'Ĭ':
        return u'ĭ';
    case u'Ŏ':
        return u'ŏ';
    case u'Ŭ':
        return u'ŭ';
    default:
        return c;
    }
}

bool isSingleVowel(char16_t c) {
    switch (c) {
    case u'a':
    case u'e':
    case u'i':
    case u'o':
    case u'u':
    case u'á':
    case u'é':
    case u'í':
    case u'ó':
    case u'ú':
    case u'ä':
    case u'ë':
    case u'ï':
    case u'ö':
    case u'ü':
    case u'ā':
    case u'ē':
    case u'ī':
    case u'ō':
    case u'ū':
    case u'ă':
    case u'ĕ':
    case u'ĭ':
    case u'ŏ':
    case u'ŭ':
    case u'å':
    case u'ů':
    case u'æ':
    case u'œ':
    case u'ǽ':
    case u'y':
    case u'ý':
    case u'ÿ':
    case 0x030A:
        return true;
    default:
        return false;
    }
}

// Length of the nucleus starting at i (0 when none): the two-letter nuclei
// first, in their fixed order, then one single vowel.
int nucleusAt(const std::u16string& t, size_t i) {
    if (i >= t.size()) return 0;
    char16_t a = fold(t[i]);
    // 0 stands for the absent next letter and matches no second letter of a pair, so a final vowel
    // is a one-letter nucleus.
    char16_t b = i + 1 < t.size() ? fold(t[i + 1]) : 0;
    if ((a == u'e' || a == u'é') && (b == u'i' || b == u'u')) return 2;
    if ((a == u'u' || a == u'ú') && b == u'i') return 2;
    // For "aeterna", a followed by e returns 2, and the whole "ae" is centred.
    if ((a == u'a' || a == u'o') && (b == u'e' || b == u'é')) return 2;
    if ((a == u'a' || a == u'á') && b == u'u') return 2;
    return isSingleVowel(a) ? 1 : 0;
}

} // namespace

VowelSegment Latin::findVowelSegment(const std::u16string& text, int startIndex) const {
    if (startIndex < 0) startIndex = 0;
    // An empty text, or a start at or past its end, gives the not-found segment with -1 fields.
    if (static_cast<size_t>(startIndex) >= text.size()) return {};
    const std::u16string t = text.substr(startIndex);
    for (size_t p = 0; p < t.size(); ++p) {
        char16_t c = fold(t[p]);
        char16_t next = p + 1 < t.size() ? fold(t[p + 1]) : 0;
        // Offsets from p to try, in order: a skipped prefix comes before the letter itself. For
        // "in", offset 1 finds no vowel at "n", and offset 0 then finds "i".
        int prefixes[3];
        int count = 0;
        if (c == u'i') prefixes[count++] = 1;
        // For "qui", offset 2 is tried first and finds "i". The else means a leading u is skipped
        // alone only when it does not follow q or g.
        if ((c == u'q' || c == u'g') && next == u'u')
            prefixes[count++] = 2;
        else if (c == u'u' && p == 0)
            prefixes[count++] = 1;
        prefixes[count++] = 0;
        for (int k = 0; k < count; ++k) {
            // The position is turned back into one counted from the whole text's start by adding
            // startIndex.
            if (int length = nucleusAt(t, p + prefixes[k]))
                return {true, startIndex + static_cast<int>(p) + prefixes[k], length};
        }
    }
    return {};
}

const Latin& Latin::instance() {
    // A function-local static is built once, on the first call, and is shared afterwards.
    static const Latin latin;
    return latin;
}

const Language* Language::find(const std::string& key) {
    if (key == "latin") return &Latin::instance();
    return nullptr;
}

} // namespace neumora
