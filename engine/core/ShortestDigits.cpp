#include "core/ShortestDigits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace neumora {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// Powers of ten by table: a number's search takes a dozen of them, and
// without native 128-bit arithmetic (WebAssembly) each product of a loop
// was a call.
struct PowersOfTen {
    u64 narrow[20] = {};
    u128 wide[22] = {}; // up to 10^21, past 64 bits: the scale of the smallest values
    constexpr PowersOfTen() {
        u128 p = 1;
        for (int n = 0; n < 22; ++n, p *= 10) {
            wide[n] = p;
            if (n < 20) narrow[n] = static_cast<u64>(p);
        }
    }
};
constexpr PowersOfTen powers;

constexpr u64 powerOfTen(int n) {
    return powers.narrow[n];
}
u128 widePowerOfTen(int n) {
    return powers.wide[n];
}

// One end of the interval of decimals that read back as the value, scaled:
// the quotient of a 128-bit numerator by 2^shift, and whether it was exact.
struct Scaled {
    u64 quotient;
    bool exact;
};

// In 64-bit halves: without native 128-bit arithmetic a 128-bit shift by a
// variable count is a call. The quotients here fit 64 bits.
Scaled shiftDown(u128 numerator, int shift) {
    const auto high = static_cast<u64>(numerator >> 64);
    const auto low = static_cast<u64>(numerator);
    if (shift < 64) return {(low >> shift) | (high << (64 - shift)), (low << (64 - shift)) == 0};
    const int rest = shift - 64;
    return {high >> rest, low == 0 && (rest == 0 || (high << (64 - rest)) == 0)};
}

// The decimal zeros ending x (x > 0).
int trailingZeros(std::uint32_t x) {
    int count = 0;
    for (; x % 10 == 0; x /= 10)
        ++count;
    return count;
}

// Writes the digits of high x 10^8 + low (low < 10^8, high < 2^32, not both
// zero) in order; returns how many.
int writeDigits(u64 high, std::uint32_t low, char* out) {
    char reversed[24];
    int length = 0;
    if (high) {
        for (int i = 0; i < 8; ++i, low /= 10)
            reversed[length++] = static_cast<char>('0' + low % 10);
        for (auto h = static_cast<std::uint32_t>(high); h; h /= 10)
            reversed[length++] = static_cast<char>('0' + h % 10);
    } else {
        for (; low; low /= 10)
            reversed[length++] = static_cast<char>('0' + low % 10);
    }
    for (int i = 0; i < length; ++i)
        out[i] = reversed[length - 1 - i];
    return length;
}

} // namespace

bool ShortestDigits::find(double value, char* digits, int& exponent) {
    if (!(value >= 1e-5 && value < 1e7)) return false;
    u64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const u64 mantissa = (bits & ((u64(1) << 52) - 1)) | (u64(1) << 52);
    // value = mantissa x 2^-shift, shift between 29 and 69 in this range.
    const int shift = 1075 - biased;
    // The neighbours are half a unit away, but only a quarter below a power
    // of two; in quarter units the interval runs from low to middle + 2 around
    // middle = 4 x mantissa.
    const u64 middle = 4 * mantissa;
    const u64 low = middle - ((mantissa == (u64(1) << 52)) ? 1 : 2);
    const int unitShift = shift + 2;
    // A tie at an end of the interval reads back to the even mantissa.
    const bool inclusive = (mantissa & 1) == 0;

    // Scale by 10^k so that the value has 17 digits before the point.
    // The value's decimal exponent from its binary one (a quarter of it,
    // near enough), then one comparison; a miss by one is set right below.
    static constexpr double tens[] = {1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1,
                                      1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7};
    int decimalExponent = ((biased - 1023) * 1233) >> 12; // 1233 / 4096: log10(2)
    if (value >= tens[decimalExponent + 7]) ++decimalExponent;
    int k = 16 - decimalExponent;
    u64 scaledMiddle = 0;
    u128 exactMiddle = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The middle (55 bits) times 10^21 (70 bits) still fits 128 bits.
        if (k > 21) return false;
        exactMiddle = u128(middle) * widePowerOfTen(k);
        scaledMiddle = shiftDown(exactMiddle, unitShift).quotient;
        if (scaledMiddle < powerOfTen(16))
            ++k;
        else if (scaledMiddle >= powerOfTen(17))
            --k;
        else
            break;
    }
    if (scaledMiddle < powerOfTen(16) || scaledMiddle >= powerOfTen(17)) return false;

    const u128 power = widePowerOfTen(k);
    // The ends, from the middle's product: high is two units above it, low
    // one or two below (sums, not products: no call without native 128-bit
    // arithmetic).
    const u128 twoPowers = power + power;
    const Scaled lower =
        shiftDown(exactMiddle - (middle - low == 1 ? power : twoPowers), unitShift);
    const Scaled upper = shiftDown(exactMiddle + twoPowers, unitShift);
    // Every whole number from lo to hi reads back as the value (a tie at an
    // end only for an even mantissa).
    const u64 lo = lower.quotient + ((lower.exact && inclusive) ? 0 : 1);
    const u64 hi = upper.quotient - ((upper.exact && !inclusive) ? 1 : 0);
    if (lo > hi) return false;
    // The interval is a unit of the double wide: at most 23 units of the
    // 17th digit. Everything below is reckoned in distances below hi and in
    // hi's last eight digits, as 64-bit divisions are slow without native
    // 128-bit arithmetic (WebAssembly): there is only the one that splits hi.
    const u64 hiHigh = hi / 100000000;
    const auto hiLow = static_cast<std::uint32_t>(hi - hiHigh * 100000000);
    const auto toLo = static_cast<std::uint32_t>(hi - lo);
    const auto toMiddle = static_cast<std::uint32_t>(hi - scaledMiddle);
    // The interval holds at most one multiple of 100. When it holds one,
    // that one has the most trailing zeros, and they are the digits dropped;
    // otherwise one is dropped when it holds a multiple of ten.
    std::uint32_t below = 0; // how far the chosen candidate lies below hi
    int dropped = 0;
    const std::uint32_t toHundred = hiLow % 100;
    if (toHundred <= toLo) {
        below = toHundred;
        const std::uint32_t low = hiLow - toHundred;
        dropped = low ? trailingZeros(low) : 8 + trailingZeros(static_cast<std::uint32_t>(hiHigh));
        if (dropped > 16) dropped = 16;
    } else {
        const std::uint32_t divisor = hiLow % 10 <= toLo ? 10 : 1;
        dropped = divisor == 10 ? 1 : 0;
        // The candidates: hi less `last`, less a multiple of the divisor,
        // down to `first` below it.
        const std::uint32_t last = hiLow % divisor;
        const std::uint32_t first = last + (toLo - last) / divisor * divisor;
        // The candidate nearest the value, halves to even: the one at or
        // under the middle, or the next when the middle is past half way.
        const std::uint32_t underMiddle = toMiddle + (hiLow + 100 - toMiddle) % divisor;
        // Twice the middle's distance above that candidate, against the
        // divisor: halves of a unit are read from the middle at twice the
        // scale.
        const Scaled doubled = shiftDown(exactMiddle, unitShift - 1);
        const std::uint32_t twiceAbove = 2 * (underMiddle - toMiddle) + (doubled.quotient & 1);
        const bool odd = (hiLow + 100 - underMiddle) % (2 * divisor) >= divisor;
        const bool pastHalf = twiceAbove > divisor || (twiceAbove == divisor && !doubled.exact);
        const bool onHalf = twiceAbove == divisor && doubled.exact;
        auto distance = static_cast<int>(underMiddle);
        if (pastHalf || (onHalf && odd)) distance -= static_cast<int>(divisor);
        distance = std::clamp(distance, static_cast<int>(last), static_cast<int>(first));
        below = static_cast<std::uint32_t>(distance);
    }

    // The chosen candidate's digits, its dropped zeros left out.
    std::uint32_t chosenLow = hiLow - below;
    u64 chosenHigh = hiHigh;
    if (hiLow < below) {
        chosenLow += 100000000;
        --chosenHigh;
    }
    char buffer[24];
    const int length = writeDigits(chosenHigh, chosenLow, buffer);
    exponent = length - 1 - k;
    int count = length - dropped;
    std::memcpy(digits, buffer, static_cast<size_t>(count));
    while (count > 1 && digits[count - 1] == '0')
        --count;
    digits[count] = '\0';
    return true;
}

} // namespace neumora
