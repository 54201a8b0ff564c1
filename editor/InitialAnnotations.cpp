#include "InitialAnnotations.h"

#include "EditorText.h"
#include "SvgNumber.h"
#include "core/Ascii.h"
#include "core/NumberFormat.h"
#include "drawing/SvgNode.h"

#include <cmath>

namespace neumora {

namespace {

constexpr double capHeightFactor = 0.75;
constexpr double annotationFontSize = 11;
constexpr double annotationLineHeight = 16;
// The lowest annotation's baseline lies this far below the initial's cap top.
constexpr double annotationBaselineOffset = 30;
constexpr double viewBoxMargin = 10;

// CSS property names are not case-sensitive.
bool sameProperty(std::string_view name, std::string_view property) {
    if (name.size() != property.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (ascii::toLower(name[i]) != property[i]) return false;
    }
    return true;
}

// Sets one declaration of an inline style, in place when the style already
// has it, and keeps every other declaration as it was.
void setStyleProperty(SvgNode& node, std::string_view property, const std::string& value) {
    const std::string* style = node.getAttribute("style");
    std::string_view rest = style ? std::string_view(*style) : std::string_view();
    std::string result;
    bool replaced = false;
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        const std::string_view declaration = EditorText::trim(rest.substr(0, semicolon));
        rest =
            semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        if (declaration.empty()) continue;
        const size_t colon = declaration.find(':');
        if (colon != std::string_view::npos &&
            sameProperty(EditorText::trim(declaration.substr(0, colon)), property)) {
            if (replaced) continue; // a repeated declaration would override the new one
            replaced = true;
            result.append(property).append(": ").append(value).append(";");
        } else {
            result.append(declaration).append(";");
        }
    }
    if (!replaced) result.append(property).append(": ").append(value).append(";");
    node.setAttribute("style", std::move(result));
}

void setFill(SvgNode& node, const std::string& color) {
    node.setAttribute("fill", color);
    setStyleProperty(node, "fill", color);
}

// The initial's position as its own attributes give it; 0 when missing.
double coordinate(const SvgNode& node, std::string_view attribute) {
    const double value = SvgNumber::read(node, attribute);
    return std::isnan(value) ? 0 : value;
}

// The middle of the initial's letter. The engine anchors the initial at its
// middle, so its x is already the centre; half the width is added only for
// a letter that starts at its x.
double horizontalCentre(const SvgNode& initial, double x, double width) {
    const std::string* anchor = initial.getAttribute("text-anchor");
    if (anchor && *anchor == "middle") return x;
    if (anchor && *anchor == "end") return x - width * 0.5;
    return x + width * 0.5;
}

// The four numbers of a view box, separated by white space or commas.
bool readViewBox(const SvgNode& root, double (&box)[4]) {
    const std::string* viewBox = root.getAttribute("viewBox");
    if (!viewBox) return false;
    std::string_view rest = *viewBox;
    int count = 0;
    while (true) {
        const size_t start = rest.find_first_not_of(" \t\n\r\f\v,");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const size_t end = rest.find_first_of(" \t\n\r\f\v,");
        if (count == 4) return false;
        const double number = SvgNumber::parse(rest.substr(0, end));
        if (!std::isfinite(number)) return false;
        box[count++] = number;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end);
    }
    return count == 4;
}

// Grows the view box upwards when the annotations reach above it.
void makeRoomAbove(SvgNode& root, double annotationsTop) {
    double box[4];
    if (!readViewBox(root, box)) return;
    const double vy = box[1];
    const double vh = box[3];
    // A view box without height draws nothing, and the height cannot be
    // scaled by it.
    if (!(vh > 0) || !(annotationsTop < vy)) return;
    const double newY = annotationsTop - viewBoxMargin;
    const double newHeight = (vy + vh) - newY;
    std::string viewBox = formatNumber(box[0]);
    for (double number : {newY, box[2], newHeight}) {
        viewBox += ' ';
        appendNumber(viewBox, number);
    }
    root.setAttribute("viewBox", std::move(viewBox));
    double height = SvgNumber::read(root, "height");
    if (std::isnan(height)) height = vh;
    root.setAttribute("height", formatNumber(height * newHeight / vh));
}

} // namespace

void InitialAnnotations::addAnnotations(SvgNode& root, const SvgNode& initial,
                                        const Settings& settings) {
    if (settings.annotations.empty()) return;
    const double x = coordinate(initial, "x");
    const double y = coordinate(initial, "y");
    // The engine drew the initial at its final size, so neither its size nor
    // its centre needs the user's scale.
    const double capTop = y - settings.initialSize * capHeightFactor;
    const double centreX = horizontalCentre(initial, x, settings.initialWidth);
    const double n = static_cast<double>(settings.annotations.size());

    // The initial's x and y are those of its line group, which stands at the
    // root's origin, so they serve as root coordinates unchanged.
    const std::string centre = formatNumber(centreX);
    for (size_t j = 0; j < settings.annotations.size(); ++j) {
        const double baseline =
            capTop + annotationBaselineOffset - (n - 1 - double(j)) * annotationLineHeight;
        SvgNodePtr text =
            createNode("text",
                       {
                           {"x", centre},
                           {"y", baseline},
                           {"text-anchor", "middle"},
                           {"font-family", settings.font},
                           {"font-size", annotationFontSize},
                           {"fill", settings.rubricColor},
                           {"style", "fill: " + settings.rubricColor + ";" +
                                         (settings.smallCaps ? " font-variant: small-caps;" : "")},
                           {"class", "annotation"},
                       },
                       settings.annotations[j]);
        root.children.insert(root.children.begin(), std::move(text));
    }

    const double top =
        capTop + annotationBaselineOffset - (n - 1) * annotationLineHeight - annotationFontSize;
    makeRoomAbove(root, top);
}

namespace {

// Plain black or white would vanish on one of the two page themes: the
// initial then takes the notes' colour.
std::string initialColor(const InitialAnnotations::Settings& settings) {
    if (settings.initialColor == "#000000" || settings.initialColor == "#ffffff")
        return settings.neumeColor;
    return settings.initialColor;
}

} // namespace

SvgNode* InitialAnnotations::colourInitials(SvgNode& piece, const Settings& settings) {
    const std::vector<SvgNode*> initials = piece.findAll("text", "dropCap");
    const std::string color = initialColor(settings);
    for (SvgNode* initial : initials)
        setFill(*initial, color);
    return initials.empty() ? nullptr : initials.front();
}

void InitialAnnotations::apply(SvgNode& root, const Settings& settings) {
    if (const SvgNode* initial = colourInitials(root, settings))
        addAnnotations(root, *initial, settings);
}

} // namespace neumora
