#include "drawing/FontShorthand.h"

#include <cctype>
#include <cstdlib>

namespace neumora {

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool startsWithDigit(std::string_view word) {
    return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.');
}
} // namespace

FontShorthand FontShorthand::parse(std::string_view font) {
    FontShorthand result;
    std::string_view rest = trim(font);
    // Keywords come first; the first word that starts with a digit (and is not
    // a bare weight) is the size, and everything after it is the family list.
    while (!rest.empty()) {
        size_t end = 0;
        while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
        std::string_view word = rest.substr(0, end);
        std::string lower;
        for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "italic" || lower == "oblique") {
            result.italic = true;
        } else if (lower == "small-caps") {
            result.smallCaps = true;
        } else if (lower == "bold" || lower == "bolder") {
            result.weight = 700;
        } else if (lower == "lighter") {
            result.weight = 300;
        } else if (lower == "normal") {
            // resets nothing: each keyword slot defaults to normal anyway
        } else if (startsWithDigit(lower) && lower.find_first_not_of("0123456789") == std::string::npos &&
                   std::atoi(lower.c_str()) >= 1 && std::atoi(lower.c_str()) <= 1000 &&
                   end < rest.size()) {
            // A bare number before the size is a weight.
            std::string_view after = trim(rest.substr(end));
            if (startsWithDigit(after)) {
                result.weight = std::atoi(lower.c_str());
            } else {
                result.size = std::atof(lower.c_str());
                result.families = std::string(after);
                return result;
            }
        } else if (startsWithDigit(lower)) {
            std::string sizeText = lower;
            size_t slash = sizeText.find('/'); // "17px/1.2": the line height is skipped
            if (slash != std::string::npos) sizeText.resize(slash);
            double value = std::atof(sizeText.c_str());
            if (sizeText.size() > 2 && sizeText.compare(sizeText.size() - 2, 2, "pt") == 0)
                value = value * 96 / 72;
            result.size = value;
            result.families = std::string(trim(rest.substr(end)));
            return result;
        } else {
            // No size: the whole remainder is the family list.
            result.families = std::string(rest);
            return result;
        }
        rest = trim(rest.substr(end));
    }
    return result;
}

} // namespace neumora
