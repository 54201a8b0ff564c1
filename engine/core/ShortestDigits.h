#pragma once

namespace neumora {

// The shortest decimal digits that read back as a given double, found with
// exact integer arithmetic. Where the standard library has floating-point
// to_chars this is never needed; without it (WebAssembly), printf and strtod
// work in 128-bit long double, which there is emulated in software and made
// number formatting a fifth of a render.
class ShortestDigits {
public:
    ShortestDigits() = delete;

    // For a finite value with 1e-5 <= value < 1e7: writes its shortest digits
    // (no trailing zeros, NUL-terminated; at most 17) and the exponent such
    // that value = d1.d2d3... x 10^exponent; among shortest forms the one
    // nearest the value, an even last digit on a tie. False out of range.
    static bool find(double value, char* digits, int& exponent);
};

} // namespace neumora
