/*
 * Turns the renderer's command-line arguments into a RenderOptions value, and works out from that
 * value which format to write and at which width to lay out. parse walks the arguments once. Bare
 * words, "-" and everything after "--" become inputs, and each option's value is range-checked
 * through readNumber. Once all arguments are read, it rejects combinations that cannot work
 * together. outputFormat and renderWidth are computed on demand from the parsed fields, so parse
 * may ask for outputFormat only after the loop has read every option.
 */
#include "RenderOptions.h"

#include "ContextSetup.h"
#include "core/NumberFormat.h"
#include "devices/DrawingOutput.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace neumora {

namespace {

// A finite number in [low, high] written in full, or nothing.
std::optional<double> readNumber(const std::string& text, double low, double high) {
    // strtod of an empty string parses nothing and leaves end on the terminating '\0', so without
    // this check "" would pass as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // Cleared so that only strtod's own ERANGE counts: "1e999" overflows and is rejected.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The '\0' test rejects trailing text such as "300dpi", isfinite rejects the "inf" and "nan"
    // that strtod accepts, and both ends of the range are allowed.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

// The range as the error messages write it, joined by the Italian "a".
std::string rangeText(double low, double high) {
    return formatNumber(low) + " a " + formatNumber(high);
}

std::optional<OutputFormat> formatNamed(const std::string& name) {
    // Matched without regard to case against extension(), so "PDF" and "Svg" both work and the
    // names cannot drift from the extensions.
    for (OutputFormat format : {OutputFormat::svg, OutputFormat::pdf, OutputFormat::png})
        if (strcasecmp(name.c_str(), RenderOptions::extension(format)) == 0) return format;
    return std::nullopt;
}

// The format a file name's extension names, if any.
std::optional<OutputFormat> formatOfPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // Only a dot after the last slash starts an extension: "out.d/chant" has none, and "chant."
    // gives an empty name that matches no format.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    return formatNamed(path.substr(dot + 1));
}

// A family list as the page writes it: one bare name becomes the name,
// quoted, before the generic serif.
std::string familyList(const std::string& value) {
    // A value already holding a comma or a quote is taken as a full list; "Garamond" becomes
    // "'Garamond', serif".
    if (value.find_first_of(",'\"") != std::string::npos) return value;
    return "'" + value + "', serif";
}

} // namespace

const char* RenderOptions::extension(OutputFormat format) {
    // The switch has no default, so svg and any other value reach the final return and give "svg".
    switch (format) {
    case OutputFormat::pdf:
        return "pdf";
    case OutputFormat::png:
        return "png";
    case OutputFormat::svg:
        break;
    }
    return "svg";
}

OutputFormat RenderOptions::outputFormat() const {
    // Precedence: --format, then the extension of -o (unless it is standard output), then SVG; -d
    // contributes no format.
    if (format) return *format;
    if (output && *output != "-") {
        if (auto byName = formatOfPath(*output)) return *byName;
    }
    return OutputFormat::svg;
}

double RenderOptions::renderWidth() const {
    if (width) return *width;
    if (a4 && outputFormat() == OutputFormat::pdf)
        return DrawingOutput::a4TextWidth(settings.scale);
    // Otherwise the preview's fallback container width divided by the scale, e.g. 800 / 1.4 ≈
    // 571.4.
    return ContextSetup::renderWidth(ContextSetup::fallbackContainerWidth, settings);
}

std::optional<RenderOptions> RenderOptions::parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    RenderOptions options;
    // Set by "--": every later argument, even "-o", is a file.
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" and an empty argument are inputs; anything else that starts with '-' is an option.
        if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
            options.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (arg == "--titles") {
            options.titleFromHeader = true;
            continue;
        }
        // Besides "--titles", only these exact names are options, so "--dpi=300" or a late
        // "--help" is unknown.
        static const char* const valued[] = {
            "-o",      "-d",      "--format",   "--page",       "--dpi",
            "--width", "--scale", "--spacing",  "--lyric-size", "--measure",
            "--font",  "--title", "--subtitle", "--supertitle",
        };
        bool takesValue = false;
        for (const char* name : valued)
            takesValue = takesValue || arg == name;
        if (!takesValue) {
            error = "opzione sconosciuta " + arg + " (vedi --help)";
            return std::nullopt;
        }
        // Checked before the ++i below, so the value read is always inside args.
        if (i + 1 >= args.size()) {
            error = arg + " vuole un valore";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: "-o -d" sets the output
        // to "-d".
        const std::string& value = args[++i];
        // Sets the range error on failure and hands back the reading; each caller returns nullopt
        // when it is empty.
        auto number = [&](double low, double high) {
            auto read = readNumber(value, low, high);
            if (!read)
                error =
                    arg + " vuole un numero da " + rangeText(low, high) + ", non '" + value + "'";
            return read;
        };
        if (arg == "-o") {
            options.output = value;
        } else if (arg == "-d") {
            options.directory = value;
        } else if (arg == "--format") {
            if (!(options.format = formatNamed(value))) {
                error = "--format vuole svg, pdf o png, non '" + value + "'";
                return std::nullopt;
            }
        } else if (arg == "--page") {
            if (value != "crop" && value != "a4") {
                error = "--page vuole crop o a4, non '" + value + "'";
                return std::nullopt;
            }
            // As with every option here, a repeated --page keeps the last value.
            options.a4 = value == "a4";
        } else if (arg == "--dpi") {
            auto dpi = number(10, 2400);
            if (!dpi) return std::nullopt;
            options.dotsPerInch = *dpi;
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
            // 17.5 is in range but not whole; the integer message replaces the one the lambda
            // wrote.
            if (!size || *size != std::floor(*size)) {
                error = "--lyric-size vuole un numero intero da 4 a 200, non '" + value + "'";
                return std::nullopt;
            }
            options.settings.lyricSize = static_cast<int>(*size);
        } else if (arg == "--measure") {
            if (value != "fixed" && value != "fonts") {
                error = "--measure vuole fixed o fonts, non '" + value + "'";
                return std::nullopt;
            }
            options.fixedMeasure = value == "fixed";
        } else if (arg == "--font") {
            // A name made only of spaces and tabs is refused.
            if (value.find_first_not_of(" \t") == std::string::npos) {
                error = "--font vuole il nome di un carattere";
                return std::nullopt;
            }
            options.settings.textFont = familyList(value);
        } else if (arg == "--title") {
            options.title = value;
        } else if (arg == "--subtitle") {
            options.subtitle = value;
        } else if (arg == "--supertitle") {
            options.supertitle = value;
        }
    }
    // These checks run only after the loop, when every option is known.
    if (options.inputs.empty()) {
        error = "nessun file GABC ('-' legge lo standard input)";
        return std::nullopt;
    }
    if (options.output && options.directory) {
        error = "-o e -d non vanno insieme: -o per un file, -d per una cartella";
        return std::nullopt;
    }
    if (options.output && options.inputs.size() > 1) {
        error = "-o vale per un solo file GABC; per più file usa -d CARTELLA";
        return std::nullopt;
    }
    if (options.directory)
        for (const std::string& input : options.inputs)
            if (input == "-") {
                error = "con -d ogni file ha un nome: lo standard input ('-') non ne ha";
                return std::nullopt;
            }
    // With -o to a file and no --format, the file's extension must name the format; "-o -" falls
    // back to SVG.
    if (options.output && *options.output != "-" && !options.format &&
        !formatOfPath(*options.output)) {
        error = "non so quale formato scrivere in '" + *options.output +
                "': usa l'estensione .svg, .pdf o .png, o --format";
        return std::nullopt;
    }
    // outputFormat is final here, so "--page a4" alone (SVG by default) or with "-o x.svg" is
    // rejected.
    if (options.a4 && options.outputFormat() != OutputFormat::pdf) {
        error = "--page a4 vale solo per il PDF";
        return std::nullopt;
    }
    return options;
}

} // namespace neumora
