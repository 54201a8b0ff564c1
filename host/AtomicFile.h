#pragma once

#include <string>
#include <string_view>

namespace neumora {

// Writes a whole file so that the place holds either its old content or the
// new one, never a part: the bytes go to a temporary file in the same folder,
// which then replaces the target. Throws std::runtime_error with the
// system's message on failure.
void writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace neumora
