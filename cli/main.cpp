// neumora-render: the command-line face of the chant engine.
#include "Engine.h"
#include "ContextSetup.h"
#include "GlyphSheet.h"
#include "NativeTextMeasurer.h"
#include "ReaderReport.h"
#include "RenderOptions.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/SvgWriter.h"
#include "gabc/Gabc.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* usage =
    "usage: neumora-render FILE.gabc [-o OUT.svg] [options]\n"
    "       neumora-render --inspect FILE.gabc\n"
    "       neumora-render --glyph-sheet OUT.svg\n"
    "  FILE.gabc               draw the chant as SVG, as the editor's preview draws it\n"
    "                          ('-' reads standard input)\n"
    "    -o OUT.svg            where the drawing goes (default '-', standard output)\n"
    "    --width W             lay the chant out W units wide (default 800 / scale)\n"
    "    --scale S             the preview's staff size: width 800 / S (default 1.4)\n"
    "    --spacing X           note spacing: 10 x X between notes (default 0.8)\n"
    "    --lyric-size N        lyric size in pixels (default 17)\n"
    "    --measure fixed|fonts measure text with the installed fonts (default) or\n"
    "                          with fixed widths (half the size per character)\n"
    "  --inspect FILE.gabc     print what the reader understood of a chant, as JSON\n"
    "                          ('-' reads standard input)\n"
    "  --glyph-sheet OUT.svg   write a specimen of every glyph of the notation font\n"
    "                          ('-' writes to standard output)\n";

int fail(const std::string& message) {
    std::cerr << "neumora-render: " << message << "\n";
    return 2;
}

// Writes the whole text or nothing: a partial drawing is worse than none.
bool writeOutput(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        if (!out) return false;
        out << text;
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool readInput(const std::string& path, std::string& text) {
    std::stringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
        if (std::cin.bad()) return false;
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
        if (in.bad()) return false;
    }
    text = buffer.str();
    return true;
}

int inspect(const std::string& path) {
    std::string text;
    if (!readInput(path, text)) return fail("cannot read " + path + ": " + std::strerror(errno));
    // The reader measures nothing that the report shows, so the fixed
    // measurer keeps inspection independent of the installed fonts.
    neumora::ChantContext ctxt(std::make_shared<neumora::FixedTextMeasurer>());
    auto mappings = neumora::Gabc::createMappingsFromSource(ctxt, neumora::toUtf16(text));
    if (!writeOutput("-", neumora::ReaderReport::toJson(mappings))) return fail("cannot write the report");
    return 0;
}

int render(const std::vector<std::string>& args) {
    std::string error;
    auto options = neumora::RenderOptions::parse(args, error);
    if (!options) return fail(error);
    std::string text;
    if (!readInput(options->input, text))
        return fail("cannot read " + options->input + ": " + std::strerror(errno));

    std::shared_ptr<neumora::TextMeasurer> measurer;
    if (options->fixedMeasure)
        measurer = std::make_shared<neumora::FixedTextMeasurer>();
    else
        measurer = std::make_shared<neumora::NativeTextMeasurer>();
    neumora::ChantContext ctxt(measurer);
    neumora::ContextSetup::apply(ctxt, options->settings);
    std::string svg;
    try {
        auto drawing = neumora::ChantDrawing::create(ctxt, neumora::toUtf16(text), options->renderWidth());
        svg = neumora::SvgWriter::serialize(*drawing.root);
    } catch (const std::exception& e) {
        std::cerr << "neumora-render: " << e.what() << "\n";
        return 1;
    }
    if (!writeOutput(options->output, svg))
        return fail("cannot write " + options->output + ": " + std::strerror(errno));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--inspect") {
        if (args.size() != 2) return fail("--inspect needs one GABC file ('-' for standard input)");
        return inspect(args[1]);
    }
    if (args[0] == "--glyph-sheet") {
        if (args.size() != 2) return fail("--glyph-sheet needs one output file");
        if (!writeOutput(args[1], neumora::GlyphSheet::createSvg()))
            return fail("cannot write " + args[1] + ": " + std::strerror(errno));
        return 0;
    }
    return render(args);
}
