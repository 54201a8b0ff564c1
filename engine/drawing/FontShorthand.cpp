#include "drawing/FontShorthand.h"

#include "core/Ascii.h"
#include "core/Utf.h"

#include <cmath>

namespace neumora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A CSS number at the start of `text`, read without the C library so that
// the process locale (a decimal comma) cannot change it. Returns how many
// characters it took, 0 when there is no number.
size_t readNumber(std::string_view text, double& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double mantissa = 0;
    bool digits = false;
    while (i < text.size() && ascii::isDigit(text[i])) {
        mantissa = mantissa * 10 + (text[i++] - '0');
        digits = true;
    }
    if (i + 1 < text.size() && text[i] == '.' && ascii::isDigit(text[i + 1])) {
        ++i;
        double place = 0.1;
        while (i < text.size() && ascii::isDigit(text[i])) {
            mantissa += (text[i++] - '0') * place;
            place /= 10;
        }
        digits = true;
    }
    if (!digits) return 0;
    // An exponent only when digits follow: "1em" is one em, not 1e-something.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        if (j < text.size() && ascii::isDigit(text[j])) {
            int exponent = 0;
            while (j < text.size() && ascii::isDigit(text[j])) {
                if (exponent < 400) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            mantissa *= std::pow(10.0, negativeExponent ? -exponent : exponent);
            i = j;
        }
    }
    value = negative ? -mantissa : mantissa;
    return i;
}

// The size a font-size value stands for in CSS pixels, with the browser's
// default of 16px for relative units; negative when the word is no size.
double sizeInPixels(std::string_view word) {
    static constexpr struct {
        const char* name;
        double pixels;
    } keywords[] = {{"xx-small", 9}, {"x-small", 10}, {"small", 13},    {"medium", 16},
                    {"large", 18},   {"x-large", 24}, {"xx-large", 32}, {"xxx-large", 48}};
    for (const auto& k : keywords)
        if (word == k.name) return k.pixels;
    double value = 0;
    size_t used = readNumber(word, value);
    if (used == 0 || value < 0 || !std::isfinite(value)) return -1;
    std::string_view unit = word.substr(used);
    if (unit.empty() || unit == "px") return value;
    if (unit == "pt") return value * 96 / 72;
    if (unit == "pc") return value * 16;
    if (unit == "in") return value * 96;
    if (unit == "cm") return value * 96 / 2.54;
    if (unit == "mm") return value * 96 / 25.4;
    if (unit == "q") return value * 96 / 101.6;
    if (unit == "em" || unit == "rem") return value * 16;
    if (unit == "%") return value * 16 / 100;
    return -1;
}

bool isStretchKeyword(std::string_view word) {
    static constexpr const char* keywords[] = {"ultra-condensed", "extra-condensed", "condensed",
                                               "semi-condensed",  "semi-expanded",   "expanded",
                                               "extra-expanded",  "ultra-expanded"};
    for (const char* k : keywords)
        if (word == k) return true;
    return false;
}

bool isAngle(std::string_view word) {
    double value = 0;
    size_t used = readNumber(word, value);
    if (used == 0) return false;
    std::string_view unit = word.substr(used);
    return unit == "deg" || unit == "rad" || unit == "grad" || unit == "turn";
}

// A bare integer 1..1000: a numeric font-weight.
bool isWeight(std::string_view word, int& weight) {
    if (word.empty() || word.size() > 4) return false;
    int value = 0;
    for (char c : word) {
        if (!ascii::isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 1000) return false;
    weight = value;
    return true;
}

bool isStyleKeyword(std::string_view lower) {
    return lower == "italic" || lower == "oblique" || lower == "small-caps" || lower == "bold" ||
           lower == "bolder" || lower == "lighter" || lower == "normal" || isStretchKeyword(lower);
}

// Whether a size comes after the keywords at the start of `text`: then a
// bare number before them was a weight ("600 condensed 12px serif"), else it
// was the size itself ("17 serif").
bool sizeFollows(std::string_view text) {
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        std::string lower = ascii::lowered<char>(text.substr(0, end));
        size_t slash = lower.find('/');
        if (slash != std::string::npos) lower.resize(slash);
        if (!isStyleKeyword(lower) && !isAngle(lower)) return sizeInPixels(lower) >= 0;
        text = trim(text.substr(end));
    }
    return false;
}

bool isGenericKeyword(std::string_view lower) {
    static constexpr const char* generics[] = {
        "serif",     "sans-serif", "monospace",     "cursive",      "fantasy",
        "system-ui", "ui-serif",   "ui-sans-serif", "ui-monospace", "ui-rounded",
        "math",      "emoji",      "fangsong"};
    for (const char* g : generics)
        if (lower == g) return true;
    return false;
}

bool isHex(char c) {
    return ascii::isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A CSS escape after its backslash at text[i]: a hex code point (with one
// optional blank after it) or the next character itself.
size_t readEscape(std::string_view text, size_t i, std::string& out) {
    if (i >= text.size()) return i;
    if (isHex(text[i])) {
        unsigned long cp = 0;
        size_t n = 0;
        while (i < text.size() && n < 6 && isHex(text[i])) {
            char c = ascii::toLower(text[i++]);
            cp = cp * 16 + static_cast<unsigned long>(ascii::isDigit(c) ? c - '0' : c - 'a' + 10);
            ++n;
        }
        // CSS reads an escaped NUL as the replacement character too.
        appendCodePoint(out, cp == 0 || cp > 0x10FFFF ? 0xFFFD : static_cast<char32_t>(cp));
        if (i < text.size() && isBlank(text[i])) ++i;
        return i;
    }
    if (text[i] == '\n') return i + 1; // an escaped newline continues the string
    out += text[i];
    return i + 1;
}

} // namespace

FontShorthand FontShorthand::parse(std::string_view font) {
    FontShorthand result;
    std::string_view rest = trim(font);
    // Keywords come first; the first word that is a size (and not a bare
    // weight followed by the size) ends them, and what follows it (after an
    // optional line height) is the family list.
    while (!rest.empty()) {
        size_t end = 0;
        while (end < rest.size() && !isBlank(rest[end]))
            ++end;
        std::string_view word = rest.substr(0, end);
        std::string_view after = trim(rest.substr(end));
        std::string lower = ascii::lowered<char>(word);
        int weight = 0;
        if (lower == "italic") {
            result.italic = true;
        } else if (lower == "oblique") {
            result.italic = true;
            // "oblique 10deg": the angle belongs to the slant.
            size_t next = 0;
            while (next < after.size() && !isBlank(after[next]))
                ++next;
            if (isAngle(ascii::lowered<char>(after.substr(0, next))))
                after = trim(after.substr(next));
        } else if (lower == "small-caps") {
            result.smallCaps = true;
        } else if (lower == "bold" || lower == "bolder") {
            result.weight = 700;
        } else if (lower == "lighter") {
            result.weight = 300;
        } else if (lower == "normal" || isStretchKeyword(lower)) {
            // each keyword slot defaults to normal anyway, and stretch is not measured
        } else if (isWeight(lower, weight) && sizeFollows(after)) {
            result.weight = weight;
        } else {
            std::string sizeWord = lower;
            size_t slash = sizeWord.find('/'); // "17px/1.2": the line height is skipped
            if (slash != std::string::npos) sizeWord.resize(slash);
            double size = sizeInPixels(sizeWord);
            if (size < 0) {
                // No size: the whole remainder is the family list.
                result.families = std::string(rest);
                return result;
            }
            result.size = size;
            if (slash == std::string::npos && !after.empty() && after.front() == '/') {
                // "17px / 1.2 serif" or "17px /1.2 serif"
                after = trim(after.substr(1));
                size_t next = 0;
                while (next < after.size() && !isBlank(after[next]))
                    ++next;
                after = trim(after.substr(next));
            } else if (slash != std::string::npos && slash + 1 == lower.size()) {
                // "17px/ 1.2 serif": the line height is the next word
                size_t next = 0;
                while (next < after.size() && !isBlank(after[next]))
                    ++next;
                after = trim(after.substr(next));
            }
            result.families = std::string(after);
            return result;
        }
        rest = after;
    }
    return result;
}

std::vector<FontFamilyName> FontShorthand::parseFamilyList(std::string_view families) {
    std::vector<FontFamilyName> list;
    size_t i = 0;
    const size_t n = families.size();
    while (i < n) {
        while (i < n && isBlank(families[i]))
            ++i;
        if (i >= n) break;
        FontFamilyName family;
        if (families[i] == '\'' || families[i] == '"') {
            const char quote = families[i++];
            while (i < n && families[i] != quote) {
                if (families[i] == '\\')
                    i = readEscape(families, i + 1, family.name);
                else
                    family.name += families[i++];
            }
            if (i < n) ++i; // the closing quote
            // Anything between the string and the next comma is not CSS; skip it.
            while (i < n && families[i] != ',')
                ++i;
        } else {
            bool pendingSpace = false;
            while (i < n && families[i] != ',') {
                if (isBlank(families[i])) {
                    pendingSpace = !family.name.empty();
                    ++i;
                    continue;
                }
                if (pendingSpace) family.name += ' ';
                pendingSpace = false;
                if (families[i] == '\\')
                    i = readEscape(families, i + 1, family.name);
                else
                    family.name += families[i++];
            }
            std::string lower = ascii::lowered<char>(family.name);
            if (isGenericKeyword(lower)) {
                family.name = lower;
                family.generic = true;
            }
        }
        if (i < n) ++i; // the comma
        if (!family.name.empty()) list.push_back(std::move(family));
    }
    return list;
}

} // namespace neumora
