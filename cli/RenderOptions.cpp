#include "RenderOptions.h"

#include "ContextSetup.h"
#include "core/NumberFormat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace neumora {

namespace {

// A finite number in [low, high] written in full, or nothing.
std::optional<double> readNumber(const std::string& text, double low, double high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

std::string rangeText(double low, double high) { return formatNumber(low) + " to " + formatNumber(high); }

} // namespace

double RenderOptions::renderWidth() const {
    return width ? *width : ContextSetup::renderWidth(ContextSetup::fallbackContainerWidth, settings);
}

std::optional<RenderOptions> RenderOptions::parse(const std::vector<std::string>& args, std::string& error) {
    RenderOptions options;
    bool haveInput = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool takesValue = arg == "-o" || arg == "--width" || arg == "--scale" || arg == "--spacing" ||
                          arg == "--lyric-size" || arg == "--measure";
        if (takesValue) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            auto number = [&](double low, double high) {
                auto read = readNumber(value, low, high);
                if (!read) error = arg + " needs a number from " + rangeText(low, high) + ", not '" + value + "'";
                return read;
            };
            if (arg == "-o") {
                options.output = value;
            } else if (arg == "--width") {
                if (!(options.width = number(1, 100000))) return std::nullopt;
            } else if (arg == "--scale") {
                auto scale = number(0.1, 10);
                if (!scale) return std::nullopt;
                options.settings.scale = *scale;
            } else if (arg == "--spacing") {
                auto spacing = number(0.05, 10);
                if (!spacing) return std::nullopt;
                options.settings.spacing = *spacing;
            } else if (arg == "--lyric-size") {
                auto size = number(4, 200);
                if (!size || *size != std::floor(*size)) {
                    error = "--lyric-size needs a whole number from 4 to 200, not '" + value + "'";
                    return std::nullopt;
                }
                options.settings.lyricSize = static_cast<int>(*size);
            } else if (value == "fixed" || value == "fonts") {
                options.fixedMeasure = value == "fixed";
            } else {
                error = "--measure needs 'fixed' or 'fonts', not '" + value + "'";
                return std::nullopt;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        } else if (haveInput) {
            error = "only one GABC file can be rendered at a time ('" + arg + "' is a second one)";
            return std::nullopt;
        } else {
            options.input = arg;
            haveInput = true;
        }
    }
    if (!haveInput) {
        error = "no GABC file given ('-' reads standard input)";
        return std::nullopt;
    }
    return options;
}

} // namespace neumora
