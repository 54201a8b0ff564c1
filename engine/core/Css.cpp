/*
 * Builds inline style text from name/value lists; both overloads append each kept entry as "name:
 * value;" with no separator between declarations.
 */
#include "core/Css.h"

#include "core/NumberFormat.h"

namespace neumora {

namespace {
void appendDeclaration(std::string& css, const std::string& name, const std::string& value) {
    css += name;
    css += ": ";
    css += value;
    css += ';';
}
} // namespace

std::string getCssForProperties(const CssValueList& properties) {
    std::string css;
    for (const auto& [name, value] : properties) {
        if (name.empty() || name == "class") continue;
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (!text->empty()) appendDeclaration(css, name, *text);
        } else if (const auto* number = std::get_if<double>(&value)) {
            // The self-comparison is false only for NaN, so NaN and zero of either sign are both
            // dropped; 12.5 becomes "12.5" through formatNumber.
            if (*number != 0 && *number == *number)
                appendDeclaration(css, name, formatNumber(*number));
        } else if (const auto* flag = std::get_if<bool>(&value)) {
            // A false flag is dropped, and true is written as the word "true".
            if (*flag) appendDeclaration(css, name, "true");
        }
    }
    return css;
}

std::string getCssForProperties(const PropertyMap& properties) {
    std::string css;
    for (const auto& [name, value] : properties)
        if (!name.empty() && name != "class" && !value.empty()) appendDeclaration(css, name, value);
    return css;
}

} // namespace neumora
