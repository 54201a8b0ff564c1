/*
 * Builds a fixed greeting sentence around the given name.
 */
#include "Greeting.h"

namespace neumora {

std::string greetingFor(std::string_view name) {
    return "Hello, " + std::string(name) + "! You've been greeted from C++!";
}

} // namespace neumora
