#pragma once

#include "UserSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace neumora {

enum class OutputFormat { svg, pdf, png };

// What `neumora-render [OPTIONS] FILE...` asks for.
struct RenderOptions {
    std::vector<std::string> inputs;      // '-' is standard input
    std::optional<std::string> output;    // -o: one input's drawing ('-' standard output)
    std::optional<std::string> directory; // -d: DIR/NAME.EXT for every input
    std::optional<OutputFormat> format;   // --format, else the output's extension, else SVG
    bool a4 = false;                      // --page a4 (PDF)
    double dotsPerInch = 300;             // --dpi (PNG)
    UserSettings settings;
    std::optional<double> width; // overrides the width that follows from the scale
    bool fixedMeasure = false;
    // --title, --subtitle, --supertitle: the title lines above the chant;
    // --titles takes the title from the header's name.
    std::string title, subtitle, supertitle;
    bool titleFromHeader = false;

    OutputFormat outputFormat() const;
    // The width the chant is laid out at, in drawing units.
    double renderWidth() const;
    // The extension of a format's files, without the dot.
    static const char* extension(OutputFormat format);

    // Reads the arguments after the program name; the error names the
    // problem in one line.
    static std::optional<RenderOptions> parse(const std::vector<std::string>& args,
                                              std::string& error);
};

} // namespace neumora
