#pragma once

#include <string>

namespace neumora {

// A number as the drawing writes it: the shortest decimal that reads back as
// the same double, in JavaScript's style ("7", "7.000000000000001", "1e-7",
// "1e+21"); negative zero is "0".
std::string formatNumber(double value);
void appendNumber(std::string& out, double value);

// Exactly two decimals, halves rounded away from zero ("-28.00"); brace paths.
std::string formatFixed2(double value);

} // namespace neumora
