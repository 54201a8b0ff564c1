/*
 * Builds the large initial from a syllable's text with the style's prefix and padding, and picks
 * the letter it shows using small case tables. toUpper and toLower work on single UTF-16 code
 * units. They try fixed offsets between capital and small letter first, then a few one-off pairs,
 * then blocks where the two cases sit on adjacent codes. letterFor calls both and treats a
 * character that neither changes as caseless.
 */
#include "model/DropCap.h"

#include "drawing/ChantContext.h"

namespace neumora {

namespace {

struct CaseRange {
    char16_t first;
    char16_t last;
};

// Blocks where capitals and small letters alternate. In the first list the
// capital is the even code, in the second the odd one.
constexpr CaseRange evenCapitals[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x014A, 0x0177}, {0x01A0, 0x01A5}, {0x01DE, 0x01EF},
    {0x01F8, 0x021F}, {0x0222, 0x0233}, {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF},
    {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};
constexpr CaseRange oddCapitals[] = {
    {0x0139, 0x0148}, {0x0179, 0x017E}, {0x01AF, 0x01B0}, {0x01CD, 0x01DC}, {0x04C1, 0x04CE},
};

bool inRange(char16_t c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}

// Capitals whose small letter lies a fixed distance above them.
int capitalOffset(char16_t c) {
    if (inRange(c, u'A', u'Z')) return 32;
    if (inRange(c, 0x00C0, 0x00DE) && c != 0x00D7) return 32;
    if (inRange(c, 0x0391, 0x03A9) && c != 0x03A2) return 32;
    if (inRange(c, 0x0410, 0x042F)) return 32;
    if (inRange(c, 0x0400, 0x040F)) return 80;
    if (c == 0x0386) return 38;
    if (inRange(c, 0x0388, 0x038A)) return 37;
    if (c == 0x038C) return 64;
    if (inRange(c, 0x038E, 0x038F)) return 63;
    return 0;
}

char16_t toUpper(char16_t c) {
    // Subtracting the offset and asking capitalOffset confirms the result is a capital with that
    // offset. For example, 'a' (97) minus 32 is 'A' (65), whose offset is 32, so 'A' is returned.
    if (capitalOffset(static_cast<char16_t>(c - 32)) == 32) return static_cast<char16_t>(c - 32);
    if (capitalOffset(static_cast<char16_t>(c - 80)) == 80) return static_cast<char16_t>(c - 80);
    if (inRange(c, 0x03AD, 0x03AF)) return static_cast<char16_t>(c - 37);
    if (inRange(c, 0x03CD, 0x03CE)) return static_cast<char16_t>(c - 63);
    switch (c) {
    case 0x00FF:
        return 0x0178;
    case 0x017F:
        return u'S';
    case 0x0131:
        return u'I';
    case 0x03AC:
        return 0x0386;
    case 0x03C2:
        return 0x03A3;
    case 0x03CC:
        return 0x038C;
    default:
        break;
    }
    // In an even-capital block, the odd code is the small letter, one above its capital.
    for (const CaseRange& r : evenCapitals)
        if (inRange(c, r.first, r.last) && c % 2 == 1) return static_cast<char16_t>(c - 1);
    for (const CaseRange& r : oddCapitals)
        if (inRange(c, r.first, r.last) && c % 2 == 0) return static_cast<char16_t>(c - 1);
    return c;
}

char16_t toLower(char16_t c) {
    // An offset of 0 means there is no fixed-offset capital, so the one-off cases and the blocks
    // are tried next.
    if (int offset = capitalOffset(c)) return static_cast<char16_t>(c + offset);
    switch (c) {
    case 0x0178:
        return 0x00FF;
    case 0x0130:
        return u'i';
    default:
        break;
    }
    for (const CaseRange& r : evenCapitals)
        if (inRange(c, r.first, r.last) && c % 2 == 0) return static_cast<char16_t>(c + 1);
    for (const CaseRange& r : oddCapitals)
        if (inRange(c, r.first, r.last) && c % 2 == 1) return static_cast<char16_t>(c + 1);
    return c;
}

} // namespace

DropCap::DropCap(ChantContext& ctxt, const std::u16string& text, int sourceIndex)
    : TextElement(Deferred{}, TextType::dropCap, "middle", sourceIndex),
      padding(ctxt.staffInterval * ctxt.textStyle(TextType::dropCap).padding.value_or(0)) {
    // Read here, not by the base, so that the initial's own measuring applies.
    generateSpansFromText(ctxt, ctxt.textStyle(TextType::dropCap).prefix.value_or(u"") + text);
    recalculateMetrics(ctxt);
}

std::optional<char16_t> DropCap::letterFor(char16_t c, bool smallCaps) {
    const char16_t upper = toUpper(c);
    const char16_t lower = toLower(c);
    // For 'a' this returns 'A' without small caps and 'a' with them.
    if (upper == c && lower == c) return std::nullopt;
    return smallCaps ? lower : upper;
}

} // namespace neumora
