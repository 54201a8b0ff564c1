#pragma once

#include "core/PropertyMap.h"

#include <optional>
#include <string>
#include <vector>

namespace neumora {

// One styled run of a text element.
class TextSpan {
public:
    // newLine: 0 when the run does not start a line, else the count of line
    // breaks before it; a run that wrapping moved to a new line has wrapMark.
    static constexpr int wrapMark = -1;

    std::u16string text;
    PropertyMap properties; // may hold "class", the run's CSS class
    int newLine = 0;        // 0, a count of breaks, or wrapMark
    int index = 0;          // position of the first character (source-index)
    std::optional<double> xOffset;
    std::optional<double> textLength;
    std::vector<std::string> activeTags; // open markup groups, outermost first

    TextSpan() = default;
    TextSpan(std::u16string text, PropertyMap properties = {}, int index = 0)
        : text(std::move(text)), properties(std::move(properties)), index(index) {}

    TextSpan clone() const { return *this; }
    bool startsLine() const { return newLine != 0; }
    // How many lines the run moves down: its count, or 1 for the wrap mark.
    int lineCount() const { return newLine == wrapMark ? 1 : newLine; }
};

} // namespace neumora
