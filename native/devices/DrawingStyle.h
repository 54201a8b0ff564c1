#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace neumora {

class SvgNode;

// An SVG paint: a colour, or none.
struct Paint {
    bool none = true;
    double red = 0, green = 0, blue = 0;

    static std::optional<Paint> parse(std::string_view text);
};

// The properties the drawing's elements use, as an element inherits them
// and overrides them: by its presentation attributes, then the style
// sheet's rules for its classes, then its own style attribute (the CSS
// order of precedence).
struct DrawingStyle {
    Paint fill{false, 0, 0, 0}; // black
    Paint stroke;               // none
    double strokeWidth = 1;
    std::string fontFamily = "serif";
    double fontSize = 16;
    bool bold = false;
    bool italic = false;
    bool smallCaps = false;
    std::string textAnchor = "start";

    // The CSS font shorthand the text measurer reads, in the engine's own form.
    std::string font() const;

    class Sheet;
    DrawingStyle of(const SvgNode& node, const Sheet& sheet) const;

private:
    void set(std::string_view property, std::string_view value, double inheritedSize);
};

// The drawing's style sheet: its rules by class name ("svg.Cantilex .lyric
// {...}" applies to class "lyric").
class DrawingStyle::Sheet {
public:
    void add(std::string_view css);
    const std::string* rulesFor(std::string_view className) const;

private:
    std::map<std::string, std::string, std::less<>> rules_;
};

} // namespace neumora
