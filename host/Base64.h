#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace neumora {

// Decodes standard base64 (RFC 4648, "+" and "/", "=" padding optional).
// Returns nullopt for any other character or a malformed ending, so that a
// damaged file is refused instead of being written with bytes missing.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace neumora
