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

    // The record from a settings record of the page, given by `from`, which
    // has number(name, double&), text(name, std::string&) and
    // flag(name, bool&): each sets the field to the record's value of that
    // name when it has one of that type, and leaves it as it is otherwise,
    // so that a field the record lacks keeps its default.
    template <class Record> static UserSettings readFrom(const Record& from) {
        UserSettings settings;
        from.number("scale", settings.scale);
        from.number("spacing", settings.spacing);
        from.number("dropCapScale", settings.dropCapScale);
        from.text("font", settings.font);
        from.text("textFont", settings.textFont);
        from.text("staffColor", settings.staffColor);
        from.text("rubricColor", settings.rubricColor);
        from.text("dropCapColor", settings.dropCapColor);
        from.flag("allVersesToOneLine", settings.allVersesToOneLine);
        double lyricSize = settings.lyricSize;
        from.number("lyricSize", lyricSize);
        settings.lyricSize = static_cast<int>(lyricSize);
        return settings;
    }
};

} // namespace neumora
