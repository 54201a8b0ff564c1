#pragma once

#include <stdexcept>
#include <string>

namespace neumora {

// A failure that ends the process: the window system or the page view could
// not be created, or the page view died while running.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the fatal error's message to the standard error stream.
void reportFatalError(const std::string& description);

} // namespace neumora
