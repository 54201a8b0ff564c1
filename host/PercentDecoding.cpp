#include "PercentDecoding.h"

// Hand-made, not GLib's URI unescaping: GLib refuses a whole path for one
// stray "%" and repairs UTF-8 byte by byte, where the page keeps the "%" and
// replaces each maximal ill-formed run with one character.

namespace neumora {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes a sequence led by `lead` needs after it, and the range its first
// continuation byte must lie in (narrower than 80..BF where overlong forms,
// surrogates or code points above U+10FFFF would otherwise slip through).
struct LeadRule {
    int continuations;
    unsigned char low;
    unsigned char high;
};

LeadRule ruleFor(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    return {-1, 0, 0};
}

} // namespace

std::string utf8Lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        LeadRule rule = ruleFor(lead);
        if (rule.continuations < 0) {
            out += replacement;
            ++i;
            continue;
        }
        // Take continuation bytes while they fit; a sequence cut short is one
        // maximal ill-formed subpart and yields a single replacement.
        std::size_t end = i + 1;
        int taken = 0;
        while (taken < rule.continuations && end < bytes.size()) {
            auto c = static_cast<unsigned char>(bytes[end]);
            unsigned char low = taken == 0 ? rule.low : 0x80;
            unsigned char high = taken == 0 ? rule.high : 0xBF;
            if (c < low || c > high) break;
            ++end;
            ++taken;
        }
        if (taken == rule.continuations) {
            out.append(bytes.substr(i, end - i));
        } else {
            out += replacement;
        }
        i = end;
    }
    return out;
}

std::string percentDecodeLossy(std::string_view path) {
    std::string bytes;
    bytes.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size()) {
            int high = hexValue(path[i + 1]);
            int low = hexValue(path[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        bytes += path[i];
    }
    return utf8Lossy(bytes);
}

} // namespace neumora
