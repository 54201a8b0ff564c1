#include "core/NumberFormat.h"

#include "core/ShortestDigits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace neumora {

namespace {

// Shortest significant digits of |value| and its decimal exponent, such that
// value = 0.d1d2d3... x 10^(exponent + 1). Emscripten's libc++ has no
// floating-point to_chars; there the round trip is checked through printf:
// the first of 15, 16 and 17 digits that reads back is the shortest (a
// shorter form that round-trips is what 15 digits rounds to, zeros removed).
int shortestDigits(double value, char* digits, int& exponent) {
    char buffer[40];
#if defined(__cpp_lib_to_chars)
    // Where the library has it, to_chars finds the shortest form directly.
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific).ptr;
    *end = '\0';
#else
    if (ShortestDigits::find(value, digits, exponent)) return static_cast<int>(std::strlen(digits));
    // Subnormals carry fewer digits, so for them the search starts at one.
    int first = value < 2.2250738585072014e-308 ? 1 : 15;
    for (int precision = first; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (precision == 17 || std::strtod(buffer, nullptr) == value) break;
    }
#endif
    // buffer holds "d.ddddde[+-]xx"
    int count = 0;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[count++] = *p;
    exponent = std::atoi(p + 1);
    while (count > 1 && digits[count - 1] == '0')
        --count;
    digits[count] = '\0';
    return count;
}

// The number's text is put together in a buffer of its own and added to
// the drawing's text in one go: a drawing holds millions of numbers, and
// adding them a character at a time was a good part of writing it.
class NumberText {
public:
    void add(char c) { text_[length_++] = c; }
    void add(const char* text, int count) {
        std::memcpy(text_ + length_, text, static_cast<size_t>(count));
        length_ += count;
    }
    void addZeros(int count) {
        std::memset(text_ + length_, '0', static_cast<size_t>(count));
        length_ += count;
    }
    // At least `minimumDigits` digits, zeros in front.
    void addUnsigned(unsigned long long n, int minimumDigits = 1) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n);
        if (count < minimumDigits) addZeros(minimumDigits - count);
        while (count)
            text_[length_++] = digits[--count];
    }
    void appendTo(std::string& out) const { out.append(text_, static_cast<size_t>(length_)); }

private:
    // The longest text is a sign, "0.", six zeros and 17 digits, or a sign,
    // 17 digits, a point and an exponent.
    char text_[48];
    int length_ = 0;
};

#if !defined(__cpp_lib_to_chars)
// The shortest form of a number with a few decimals, found without printf: n / 10^k is correctly
// rounded, so when it gives the value back, n with k decimals reads back exactly, and the smallest
// such k is the shortest form. False when no k up to 8 works.
bool addFewDecimals(NumberText& out, double magnitude) {
    static const double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (magnitude < 1e-6 || magnitude >= 1e7) return false;
    for (int k = 0; k <= 8; ++k) {
        double scaled = magnitude * powers[k];
        if (scaled >= 9e15) return false;
        double n = std::nearbyint(scaled);
        if (n / powers[k] != magnitude) continue;
        auto whole = static_cast<unsigned long long>(n);
        auto unit = static_cast<unsigned long long>(powers[k]);
        out.addUnsigned(whole / unit);
        if (k > 0) {
            out.add('.');
            out.addUnsigned(whole % unit, k);
        }
        return true;
    }
    return false;
}
#endif

} // namespace

void appendNumber(std::string& out, double value) {
    if (value != value) {
        out += "NaN";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    NumberText text;
    double magnitude = std::fabs(value);
    if (value < 0) text.add('-');
    // Whole numbers of moderate size are the common case: skip the search.
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        text.addUnsigned(static_cast<unsigned long long>(magnitude));
        text.appendTo(out);
        return;
    }
#if defined(__cpp_lib_to_chars)
    // Here JavaScript writes the shortest digits without an exponent, as
    // to_chars' shortest fixed form does (above, to_chars writes a whole
    // number's every digit where JavaScript writes zeros).
    if (magnitude >= 1e-6 && magnitude < 1e15) {
        char fixed[48];
        const auto end =
            std::to_chars(fixed, fixed + sizeof fixed, magnitude, std::chars_format::fixed).ptr;
        text.add(fixed, static_cast<int>(end - fixed));
        text.appendTo(out);
        return;
    }
#else
    // Without to_chars the digit search goes through printf: the exact
    // search (ShortestDigits) takes the drawing's numbers, down to 1e-5;
    // the few smaller ones with a few decimals avoid printf too.
    if (magnitude < 1e-5 && addFewDecimals(text, magnitude)) {
        text.appendTo(out);
        return;
    }
#endif
    char digits[24];
    int exponent = 0;
    int count = shortestDigits(magnitude, digits, exponent);
    if (exponent >= 21 || exponent < -6) {
        text.add(digits[0]);
        if (count > 1) {
            text.add('.');
            text.add(digits + 1, count - 1);
        }
        text.add('e');
        text.add(exponent < 0 ? '-' : '+');
        text.addUnsigned(static_cast<unsigned long long>(std::abs(exponent)));
    } else if (exponent < 0) {
        text.add("0.", 2);
        text.addZeros(-exponent - 1);
        text.add(digits, count);
    } else if (count <= exponent + 1) {
        text.add(digits, count);
        text.addZeros(exponent + 1 - count);
    } else {
        text.add(digits, exponent + 1);
        text.add('.');
        text.add(digits + exponent + 1, count - exponent - 1);
    }
    text.appendTo(out);
}

std::string formatNumber(double value) {
    std::string out;
    appendNumber(out, value);
    return out;
}

std::string formatFixed2(double value) {
    // Round the exact binary value to hundredths, halves away from zero (as
    // JavaScript's toFixed does): printf gives the exact decimal expansion,
    // the rounding is done on its digits.
    if (value != value || std::isinf(value)) return formatNumber(value);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(value));
    std::string text(buffer);
    size_t point = text.find('.');
    std::string kept = text.substr(0, point) + text.substr(point + 1, 2);
    if (text[point + 3] >= '5') {
        // Carry one hundredth into the kept digits.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }
    bool allZero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !allZero) ? "-" : "";
    out += kept.substr(0, kept.size() - 2);
    out += '.';
    out += kept.substr(kept.size() - 2);
    return out;
}

} // namespace neumora
