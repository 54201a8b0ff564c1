#pragma once

#include <string>
#include <string_view>

namespace neumora {

// The reply to the command channel's "greet" command, a leftover of the
// application's template that no page calls.
std::string greetingFor(std::string_view name);

} // namespace neumora
