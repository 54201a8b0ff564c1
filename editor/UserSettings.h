#pragma once

#include <string>

namespace neumora {

// The editor's settings record as the render cycle reads it, with the values
// every session starts from. The titles stay on the page: they are drawn
// above the chant, not by the engine.
struct UserSettings {
    double scale = 1.4;
    double spacing = 0.8;
    double dropCapScale = 1.0;
    // The user's font list: annotations and the title block use it.
    std::string font = "Palatino Linotype, Book Antiqua, Palatino, serif";
    // The family list the page shows the drawing's texts in; the engine
    // measures every text with it, so that what is measured is what is shown.
    std::string textFont = "'Garamond', serif";
    std::string staffColor = "#000000";
    std::string rubricColor = "#cc0000";
    std::string dropCapColor = "#000000";
    bool allVersesToOneLine = false;
    int lyricSize = 17;
};

} // namespace neumora
