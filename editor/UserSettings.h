#pragma once

#include <string>

namespace neumora {

// The editor's settings record, with the values every session starts from.
struct UserSettings {
    double scale = 1.4;
    double spacing = 0.8;
    double dropCapScale = 1.0;
    std::string font = "Palatino Linotype, Book Antiqua, Palatino, serif";
    std::string staffColor = "#000000";
    std::string rubricColor = "#cc0000";
    std::string dropCapColor = "#000000";
    int lyricSize = 17;
    bool allVersesToOneLine = false;
};

} // namespace neumora
