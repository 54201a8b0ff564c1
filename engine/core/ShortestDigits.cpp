#include "core/ShortestDigits.h"

#include <cstdint>
#include <cstring>

namespace neumora {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr u64 powerOfTen(int n) {
    u64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Powers up to 10^21, past 64 bits: the scale of the smallest values.
u128 widePowerOfTen(int n) {
    u128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// One end of the interval of decimals that read back as the value, scaled:
// the quotient of a 128-bit numerator by 2^shift, and whether it was exact.
struct Scaled {
    u64 quotient;
    bool exact;
};

Scaled shiftDown(u128 numerator, int shift) {
    u128 mask = (u128(1) << shift) - 1;
    return {static_cast<u64>(numerator >> shift), (numerator & mask) == 0};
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
    // of two; in quarter units the interval is [low, high] around 4 x mantissa.
    const u64 middle = 4 * mantissa;
    const u64 low = middle - ((mantissa == (u64(1) << 52)) ? 1 : 2);
    const u64 high = middle + 2;
    const int unitShift = shift + 2;
    // A tie at an end of the interval reads back to the even mantissa.
    const bool inclusive = (mantissa & 1) == 0;

    // Scale by 10^k so that the value has 17 digits before the point.
    int k = 16;
    for (double v = value; v >= 10; v /= 10)
        --k;
    for (double v = value; v < 1; v *= 10)
        ++k;
    u64 scaledMiddle = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The middle (55 bits) times 10^21 (70 bits) still fits 128 bits.
        if (k > 21) return false;
        scaledMiddle = shiftDown(u128(middle) * widePowerOfTen(k), unitShift).quotient;
        if (scaledMiddle < powerOfTen(16))
            ++k;
        else if (scaledMiddle >= powerOfTen(17))
            --k;
        else
            break;
    }
    if (scaledMiddle < powerOfTen(16) || scaledMiddle >= powerOfTen(17)) return false;

    const u128 power = widePowerOfTen(k);
    const Scaled lower = shiftDown(u128(low) * power, unitShift);
    const Scaled upper = shiftDown(u128(high) * power, unitShift);
    // The smallest and largest candidates inside the interval with this many
    // digits dropped: multiples of 10^dropped, so that a candidate with more
    // dropped is also one with fewer, and the most that can be dropped is
    // found by halving the range.
    u64 first = 0, last = 0;
    const auto candidates = [&](int dropped) {
        const u64 divisor = powerOfTen(dropped);
        const bool lowerOnCandidate = lower.exact && lower.quotient % divisor == 0;
        first = lower.quotient / divisor + ((lowerOnCandidate && inclusive) ? 0 : 1);
        last = upper.quotient / divisor;
        const bool upperOnCandidate = upper.exact && upper.quotient % divisor == 0;
        if (upperOnCandidate && !inclusive) --last;
        return first <= last;
    };
    if (!candidates(0)) return false;
    int most = 0, fewest = 16;
    while (most < fewest) {
        const int middleCount = (most + fewest + 1) / 2;
        if (candidates(middleCount))
            most = middleCount;
        else
            fewest = middleCount - 1;
    }
    const int dropped = most;
    candidates(dropped);
    const u64 divisor = powerOfTen(dropped);

    // The candidate nearest the value, halves to even.
    const u128 exactMiddle = u128(middle) * power;
    u64 nearest = scaledMiddle / divisor;
    const u128 unit = u128(divisor) << unitShift;
    const u128 rest = exactMiddle - u128(nearest) * unit;
    if (2 * rest > unit || (2 * rest == unit && (nearest & 1))) ++nearest;
    if (nearest < first) nearest = first;
    if (nearest > last) nearest = last;

    char buffer[24];
    int length = 0;
    for (u64 n = nearest; n; n /= 10)
        buffer[length++] = static_cast<char>('0' + n % 10);
    exponent = length - 1 + dropped - k;
    int count = 0;
    while (length)
        digits[count++] = buffer[--length];
    while (count > 1 && digits[count - 1] == '0')
        --count;
    digits[count] = '\0';
    return true;
}

} // namespace neumora
