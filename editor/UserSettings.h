#pragma once

#include <string>

namespace neumora {

// The editor's settings that reach the engine, with the values every
// session starts from.
struct UserSettings {
    double scale = 1.4;
    double spacing = 0.8;
    std::string staffColor = "#000000";
    std::string rubricColor = "#cc0000";
    int lyricSize = 17;
};

} // namespace neumora
