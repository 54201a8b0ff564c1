/*
 * Lookup tables for lyric text. The extra chant font's sign names map to private-use characters
 * through a linear scan of a constant array. A single vowel maps to its acute form, and a
 * two-letter vowel pair maps to its ligature. Every function is a stateless static. Input that
 * matches nothing comes back unchanged or as an empty optional.
 */
#include "drawing/TextGlyphs.h"

#include <utility>

namespace neumora {

namespace {

// Sign names of the extra chant font and their private-use characters.
constexpr std::pair<std::string_view, char16_t> extraGlyphs[] = {
    {"MedicaeaFlat", 0xE000},
    {"HufnagelCustosUpShort", 0xE001},
    {"HufnagelCustosUpLong", 0xE002},
    {"HufnagelCustosUpMedium", 0xE003},
    {"HufnagelCustosDownShort", 0xE004},
    {"HufnagelCustosDownLong", 0xE005},
    {"HufnagelCustosDownMedium", 0xE006},
    {"MedicaeaCustosUpShort", 0xE007},
    {"MedicaeaCustosUpLong", 0xE008},
    {"MedicaeaCustosUpMedium", 0xE009},
    {"MedicaeaCustosDownShort", 0xE00A},
    {"MedicaeaCustosDownLong", 0xE00B},
    {"MedicaeaCustosDownMedium", 0xE00C},
    {"MensuralCustosUpShort", 0xE00D},
    {"MensuralCustosUpLong", 0xE00E},
    {"MensuralCustosUpMedium", 0xE00F},
    {"MensuralCustosDownShort", 0xE010},
    {"MensuralCustosDownLong", 0xE011},
    {"MensuralCustosDownMedium", 0xE012},
    {"MensuralFlat", 0xE013},
    {"HufnagelFlat", 0xE014},
    {"MedicaeaCClef", 0xE015},
    {"MedicaeaCClefChange", 0xE016},
    {"MedicaeaFClef", 0xE017},
    {"MedicaeaFClefChange", 0xE018},
    {"HufnagelCClef", 0xE019},
    {"HufnagelCClefChange", 0xE020},
    {"HufnagelFClef", 0xE021},
    {"HufnagelFClefChange", 0xE022},
    {"HugnagelCFClef", 0xE023},
    {"HufnagelCFClefChange", 0xE024},
    {"MensuralFlatHole", 0xE025},
    {"HufnagelFlatHole", 0xE026},
    {"MedicaeaFlatHole", 0xE027},
    {"StarSix", 0xE028},
    {"Dagger", 0xE029},
    {"Bar.alt", 0xE02A},
    {"StarHeight", 0xE02B},
    {"Cross", 0xE02C},
    {"RBar.alt", 0xE02D},
    {"VBar.alt", 0xE02E},
    {"Drawing1", 0xE02F},
    {"Drawing2", 0xE030},
    {"RWithBarGoth", 0xE031},
    {"VWithBarGoth", 0xE032},
    {"Line1", 0xE033},
    {"Line2", 0xE034},
    {"Line3", 0xE035},
    {"Line4", 0xE036},
    {"Line5", 0xE037},
    {"Cross.alt", 0xE038},
    {"ABarCaption", 0xE039},
    {"RBarCaption", 0xE03A},
    {"VBarCaption", 0xE03B},
    {"ABarCaptionSC", 0xE03C},
    {"RBarCaptionSC", 0xE03D},
    {"VBarCaptionSC", 0xE03E},
    {"ABar", 0xE03F},
    {"RBar", 0xE040},
    {"VBar", 0xE041},
    {"ABarSC", 0xE042},
    {"RBarSC", 0xE043},
    {"VBarSC", 0xE044},
    {"ABarSmall", 0xE045},
    {"RBarSmall", 0xE046},
    {"VBarSmall", 0xE047},
    {"ABarSmallSC", 0xE048},
    {"RBarSmallSC", 0xE049},
    {"VBarSmallSC", 0xE04A},
    {"RBar.alt2", 0xE04B},
    {"VBar.alt2", 0xE04C},
    {"ABarCaptionSlant", 0xE04D},
    {"RBarCaptionSlant", 0xE04E},
    {"VBarCaptionSlant", 0xE04F},
    {"ABarSlant", 0xE050},
    {"RBarSlant", 0xE051},
    {"VBarSlant", 0xE052},
    {"ABarSmallSlant", 0xE053},
    {"RBarSmallSlant", 0xE054},
    {"VBarSmallSlant", 0xE055},
};

} // namespace

// A linear scan over the table in which the first entry whose name compares equal wins; nothing is
// allocated, and the cost grows only with the table's length.
std::optional<char16_t> TextGlyphs::greextraGlyph(std::string_view name) {
    for (const auto& [signName, character] : extraGlyphs)
        if (signName == name) return character;
    return std::nullopt;
}

// The UTF-16 name is narrowed one unit at a time into an ASCII string and then looked up by the
// narrow overload, so u"Cross" becomes "Cross" and gives U+E02C.
std::optional<char16_t> TextGlyphs::greextraGlyph(std::u16string_view name) {
    std::string ascii;
    for (char16_t c : name) {
        // The lookup ends at the first unit above 0x7F, since narrowing such a unit would change
        // it and no table name could then match.
        if (c > 0x7F) return std::nullopt; // every sign name is ASCII
        ascii += static_cast<char>(c);
    }
    return greextraGlyph(std::string_view(ascii));
}

std::u16string TextGlyphs::addAccent(const std::u16string& vowel) {
    // Only a one-unit string is accented: "e" gives "é", while "ee" or an empty string comes back
    // as it is.
    if (vowel.size() != 1) return vowel;
    switch (vowel[0]) {
    case u'Æ':
        return u"Ǽ";
    case u'æ':
        return u"ǽ";
    case u'Œ':
        // Œ and œ have no precomposed acute letter, so the base letter is followed by the
        // combining acute U+0301, giving a two-unit result.
        return u"Œ\u0301";
    case u'œ':
        return u"œ\u0301";
    case u'A':
        return u"Á";
    case u'a':
        return u"á";
    case u'E':
        return u"É";
    case u'e':
        return u"é";
    case u'I':
        return u"Í";
    case u'i':
        return u"í";
    case u'O':
        return u"Ó";
    case u'o':
        return u"ó";
    case u'U':
        return u"Ú";
    case u'u':
        return u"ú";
    case u'Y':
        return u"Ý";
    case u'y':
        return u"ý";
    default:
        // Consonants, digits and letters already accented are returned unchanged, so calling this
        // twice on "é" changes nothing.
        return vowel;
    }
}

std::u16string TextGlyphs::makeLigature(const std::u16string& vowels) {
    // The comparisons are exact, so mixed forms such as "aE" or "oE" are returned unchanged, as
    // are longer strings such as "aei".
    if (vowels == u"AE" || vowels == u"Ae") return u"Æ";
    if (vowels == u"ae") return u"æ";
    if (vowels == u"OE" || vowels == u"Oe") return u"Œ";
    if (vowels == u"oe") return u"œ";
    return vowels;
}

} // namespace neumora
