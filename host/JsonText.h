#pragma once

#include <string>
#include <string_view>

namespace neumora {

// A UTF-8 text as a JSON string literal, quotes included. Ill-formed UTF-8
// becomes replacement characters, so the result always parses.
std::string jsonString(std::string_view text);

} // namespace neumora
