#pragma once

#include <string>
#include <string_view>

namespace neumora {

// Turns a URL path into the text it names: "%XX" sequences become their
// byte; a "%" not followed by two hex digits stays as it is. The bytes are
// then read as UTF-8, and every maximal run that is not well-formed UTF-8
// becomes one U+FFFD replacement character, so the result is always valid
// UTF-8.
std::string percentDecodeLossy(std::string_view path);

// The same replacement of ill-formed UTF-8 on its own.
std::string utf8Lossy(std::string_view bytes);

} // namespace neumora
