/*
 * Checks ShortestDigits::find against std::to_chars, which yields the shortest digits that read
 * back to the same double. Both results are reduced to a digit string and the exponent of the
 * first digit, so 1.5 becomes "15e0". Fixed cases come first, then random values spread across
 * [1e-5, 1e7), then short decimals. Values outside that range, negatives and NaN must be declined.
 */
#include "core/ShortestDigits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace neumora {
namespace {

// The shortest form as the standard library finds it: digits and exponent.
std::string reference(double value) {
    // 40 characters hold any double in scientific form.
    char buffer[40];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string text(buffer, end);
    auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    // Trailing zeros are dropped, keeping at least one digit.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // stoi reads signed, zero-padded exponents such as "+03", so 1024 is written "1024e3".
    return digits + "e" + std::to_string(std::stoi(text.substr(e + 1)));
}

std::string found(double value) {
    // find writes a nul-terminated string here, which std::string(digits) relies on.
    char digits[24];
    int exponent = 0;
    if (!ShortestDigits::find(value, digits, exponent)) return "out of range";
    return std::string(digits) + "e" + std::to_string(exponent);
}

TEST(ShortestDigits, AgreesWithTheStandardLibrary) {
    const double chosen[] = {0.001,
                             0.1,
                             0.3,
                             1.0 / 3,
                             2.0 / 3,
                             1,
                             1.5,
                             9.999999999999998,
                             10,
                             14.4,
                             73.40746427469702,
                             571.4285714285714,
                             1024,
                             4096.000000000001,
                             9999999.999999998,
                             std::nextafter(1.0, 2.0),
                             std::nextafter(1.0, 0.0),
                             std::nextafter(0.001, 1.0),
                             1e-5,
                             std::nextafter(1e-5, 1.0),
                             7.000000000000001e-5,
                             0.00007,
                             std::ldexp(1, 20),
                             std::nextafter(std::ldexp(1, 20), 0.0),
                             5e-3,
                             123456.789};
    for (double value : chosen)
        EXPECT_EQ(found(value), reference(value)) << value;

    // Random doubles across the range, by their bits, and sums of the kind a
    // layout makes.
    std::mt19937_64 random(7);
    // Drawing the logarithm uniformly spreads the samples evenly over the decades from 1e-5 to
    // 1e7.
    std::uniform_real_distribution<double> exponent(std::log(1e-5), std::log(1e7));
    for (int i = 0; i < 200000; ++i) {
        double value = std::exp(exponent(random));
        ASSERT_EQ(found(value), reference(value)) << value;
        // Snapping to a multiple of 1/7 and adding 0.1 produces long shortest forms. Near 1e7 the
        // sum can reach the bound, so it is checked first.
        double sum = std::round(value * 7) / 7 + 0.1;
        if (sum >= 1e-5 && sum < 1e7) {
            ASSERT_EQ(found(sum), reference(sum)) << sum;
        }
    }

    // Numbers with few decimals, as a drawing's sizes and steps are: their
    // shortest form drops many digits.
    std::uniform_int_distribution<long long> whole(1, 99999999);
    std::uniform_int_distribution<int> decimals(0, 12);
    for (int i = 0; i < 100000; ++i) {
        // For example, 12345678 with 3 decimals is 12345.678. With 12 decimals the value can drop
        // below 1e-5, so it is checked.
        double value = double(whole(random)) / std::pow(10.0, decimals(random));
        if (value >= 1e-5 && value < 1e7) {
            ASSERT_EQ(found(value), reference(value)) << value;
        }
    }
}

TEST(ShortestDigits, DeclinesValuesOutOfItsRange) {
    // The bound 1e7 itself is excluded, like zero, 9.99e-6, negatives, huge values and NaN.
    for (double value : {0.0, 9.99e-6, 1e7, 1e300, -1.0, std::nan("")})
        EXPECT_EQ(found(value), "out of range");
}

} // namespace
} // namespace neumora
