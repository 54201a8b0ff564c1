/*
 * Reads a leading decimal number the way the page's script does. It skips leading white space,
 * takes an optional sign, then either "Infinity" or digits with an optional fraction and exponent.
 * strtod converts only that prefix.
 */
#include "SvgNumber.h"

#include "core/Ascii.h"
#include "drawing/SvgNode.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace neumora {

namespace {

size_t skipDigits(std::string_view text, size_t at) {
    while (at < text.size() && ascii::isDigit(text[at]))
        ++at;
    return at;
}

} // namespace

double SvgNumber::parse(std::string_view value) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    size_t start = 0;
    while (start < value.size() && ascii::isSpace(value[start]))
        ++start;
    size_t at = start;
    bool negative = false;
    // The sign is consumed here but stays in the literal, which starts at start.
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) negative = value[at++] == '-';

    constexpr std::string_view infinity = "Infinity";
    // The match is case-sensitive: "-Infinity" gives negative infinity, while "inf" falls through
    // to NaN.
    if (value.substr(at, infinity.size()) == infinity)
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();

    // Only a decimal literal is taken: no hexadecimal, no "inf" or "nan" as
    // strtod would accept them.
    const size_t integerEnd = skipDigits(value, at);
    size_t end = integerEnd;
    bool digits = integerEnd > at;
    if (end < value.size() && value[end] == '.') {
        const size_t fractionEnd = skipDigits(value, end + 1);
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    // A lone ".", "+" or "-" has no digits and gives NaN.
    if (!digits) return nan;
    if (end < value.size() && (value[end] == 'e' || value[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < value.size() && (value[exponent] == '+' || value[exponent] == '-'))
            ++exponent;
        const size_t exponentEnd = skipDigits(value, exponent);
        // An exponent counts only with digits: "2e" gives 2, and "1e3px" gives 1000.
        if (exponentEnd > exponent) end = exponentEnd;
    }
    // The copy ends the literal exactly, since the view need not be null-terminated. For example,
    // "  -1.5e2px" gives -150.
    const std::string literal(value.substr(start, end - start));
    return std::strtod(literal.c_str(), nullptr);
}

double SvgNumber::read(const SvgNode& node, std::string_view attribute) {
    const std::string* value = node.getAttribute(attribute);
    return value ? parse(*value) : std::numeric_limits<double>::quiet_NaN();
}

} // namespace neumora
