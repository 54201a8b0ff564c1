/*
 * Reads the small part of CSS the drawing uses into DrawingStyle values: colours through
 * Paint::parse, lengths through fontSizeOf, declaration blocks through eachDeclaration. The style
 * sheet keeps the declarations for each class name. DrawingStyle::of makes an element's style from
 * a copy of its parent's by applying the element's presentation attributes, then its classes'
 * rules, then its style attribute, so a later setting overwrites an earlier one. A value that
 * fails to parse leaves the inherited property unchanged.
 */
#include "DrawingStyle.h"

#include "core/NumberFormat.h"
#include "drawing/SvgNode.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace neumora {

namespace {

// Text that is only whitespace trims to empty, which eachDeclaration then skips.
std::string_view trim(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Calls f(property, value) for each declaration of a declaration block.
template <typename F> void eachDeclaration(std::string_view block, F f) {
    // Splits on ';' and drops pieces with no colon or an empty name or value. Only the property
    // name is lowercased; values keep their case, so family names stay as written.
    while (!block.empty()) {
        size_t end = block.find(';');
        std::string_view declaration = block.substr(0, end);
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 1);
        size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view property = trim(declaration.substr(0, colon));
        std::string_view value = trim(declaration.substr(colon + 1));
        if (!property.empty() && !value.empty()) f(lower(property), value);
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A length in pixels: "12", "12px", "1.5em" or "80%" of the inherited size.
std::optional<double> fontSizeOf(std::string_view value, double inheritedSize) {
    // With an inherited size of 16, "1.5em" gives 24, "80%" 12.8 and "12pt" 16, at 4/3 pixel a
    // point; any other unit gives nothing, and the property keeps its value.
    std::string text(value);
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    std::string_view unit = trim(std::string_view(end));
    if (unit.empty() || unit == "px") return number;
    if (unit == "%") return inheritedSize * number / 100;
    if (unit == "em") return inheritedSize * number;
    if (unit == "pt") return number * 4 / 3;
    return std::nullopt;
}

} // namespace

std::optional<Paint> Paint::parse(std::string_view text) {
    std::string value = lower(trim(text));
    // Both give a Paint whose none flag is set.
    if (value == "none" || value == "transparent") return Paint{};
    auto rgb = [](int r, int g, int b) { return Paint{false, r / 255.0, g / 255.0, b / 255.0}; };
    if (!value.empty() && value[0] == '#') {
        int d[6];
        size_t n = value.size() - 1;
        if (n != 3 && n != 6) return std::nullopt;
        // Three digits repeat each digit, that is multiply it by 17, so "#a0f" is 170, 0, 255; six
        // digits are read in pairs, so "#1a2b3c" is 26, 43, 60.
        for (size_t i = 0; i < n; ++i)
            if ((d[i] = hexDigit(value[i + 1])) < 0) return std::nullopt;
        if (n == 3) return rgb(d[0] * 17, d[1] * 17, d[2] * 17);
        return rgb(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
    }
    if (value.rfind("rgb(", 0) == 0 && value.back() == ')') {
        int channel[3];
        std::string_view rest = std::string_view(value).substr(4, value.size() - 5);
        // Reads three comma-separated integers; a missing part reads as 0, so "rgb(10)" is 10, 0,
        // 0.
        for (int i = 0; i < 3; ++i) {
            size_t comma = rest.find(',');
            std::string part(trim(rest.substr(0, comma)));
            channel[i] = std::atoi(part.c_str());
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return rgb(channel[0], channel[1], channel[2]);
    }
    static const std::pair<const char*, Paint> named[] = {
        {"black", rgb(0, 0, 0)},      {"white", rgb(255, 255, 255)}, {"red", rgb(255, 0, 0)},
        {"gray", rgb(128, 128, 128)}, {"grey", rgb(128, 128, 128)},  {"blue", rgb(0, 0, 255)},
        {"green", rgb(0, 128, 0)},
    };
    for (const auto& [name, paint] : named)
        if (value == name) return paint;
    return std::nullopt;
}

// Italic and bold at 12 pixels in Times give "italic bold 12px Times": the words always come
// italic, small-caps, bold, then size and family.
std::string DrawingStyle::font() const {
    std::string font;
    if (italic) font += "italic ";
    if (smallCaps) font += "small-caps ";
    if (bold) font += "bold ";
    appendNumber(font, fontSize);
    font += "px ";
    font += fontFamily;
    return font;
}

void DrawingStyle::set(std::string_view property, std::string_view value, double inheritedSize) {
    if (property == "fill") {
        if (auto paint = Paint::parse(value)) fill = *paint;
    } else if (property == "stroke") {
        if (auto paint = Paint::parse(value)) stroke = *paint;
    } else if (property == "stroke-width") {
        // Em and % here count against the font size as this element has set it so far, not the
        // inherited size.
        if (auto width = fontSizeOf(value, fontSize)) strokeWidth = *width;
    } else if (property == "font-family") {
        fontFamily = std::string(value);
    } else if (property == "font-size") {
        if (auto size = fontSizeOf(value, inheritedSize)) fontSize = *size;
    } else if (property == "font-weight") {
        std::string v = lower(value);
        // "normal" or "400" turn bold off, and any other word reads as 0 through atoi.
        bold = v == "bold" || v == "bolder" || std::atoi(v.c_str()) >= 600;
    } else if (property == "font-style") {
        std::string v = lower(value);
        italic = v == "italic" || v == "oblique";
    } else if (property == "font-variant" || property == "font-variant-caps") {
        smallCaps = lower(value) == "small-caps";
    } else if (property == "text-anchor") {
        textAnchor = lower(value);
    }
}

DrawingStyle DrawingStyle::of(const SvgNode& node, const Sheet& sheet) const {
    DrawingStyle style = *this;
    // Taken before any override, so em and % in a font-size refer to the parent's size even after
    // an earlier font-size on the same element.
    const double inheritedSize = fontSize;
    for (const auto& [name, value] : node.attributes) {
        // style and class are applied below, in their own order; every other attribute is tried as
        // a property, and set ignores names it does not know.
        if (name != "style" && name != "class") style.set(name, value, inheritedSize);
    }
    if (const std::string* classes = node.getAttribute("class")) {
        std::string_view rest = *classes;
        // Classes apply in the order written, so a later class's rules win over an earlier one's.
        while (!rest.empty()) {
            size_t start = rest.find_first_not_of(' ');
            if (start == std::string_view::npos) break;
            rest.remove_prefix(start);
            size_t end = rest.find(' ');
            if (const std::string* rules = sheet.rulesFor(rest.substr(0, end)))
                eachDeclaration(*rules, [&](const std::string& p, std::string_view v) {
                    style.set(p, v, inheritedSize);
                });
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        }
    }
    if (const std::string* inline_ = node.getAttribute("style"))
        eachDeclaration(*inline_, [&](const std::string& p, std::string_view v) {
            style.set(p, v, inheritedSize);
        });
    return style;
}

// Reads each "selector { block }" in turn and stops at the first brace left unmatched.
void DrawingStyle::Sheet::add(std::string_view css) {
    while (true) {
        size_t open = css.find('{');
        if (open == std::string_view::npos) return;
        size_t close = css.find('}', open);
        if (close == std::string_view::npos) return;
        std::string_view selector = trim(css.substr(0, open));
        std::string_view block = css.substr(open + 1, close - open - 1);
        // The rule applies to the last class its selector names.
        size_t dot = selector.rfind('.');
        if (dot != std::string_view::npos) {
            // Blocks for the same class are joined with ';', so a later rule's declarations come
            // later and win when applied; a selector with no dot is dropped.
            std::string& rules = rules_[std::string(trim(selector.substr(dot + 1)))];
            rules.append(block).append(";");
        }
        css.remove_prefix(close + 1);
    }
}

const std::string* DrawingStyle::Sheet::rulesFor(std::string_view className) const {
    auto found = rules_.find(className);
    return found == rules_.end() ? nullptr : &found->second;
}

} // namespace neumora
