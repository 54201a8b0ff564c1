#pragma once

#include "UserSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace neumora {

// What `neumora-render FILE.gabc -o OUT.svg [options]` asks for.
struct RenderOptions {
    std::string input;
    std::string output = "-";
    UserSettings settings;
    std::optional<double> width; // overrides the width that follows from the scale
    bool fixedMeasure = false;

    double renderWidth() const;

    // Reads the arguments after the program name; the error names the
    // problem in one line.
    static std::optional<RenderOptions> parse(const std::vector<std::string>& args, std::string& error);
};

} // namespace neumora
