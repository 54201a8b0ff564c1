// neumora-render: the command-line face of the chant engine.
#include "GlyphSheet.h"
#include "ReaderReport.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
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
    "usage: neumora-render --inspect FILE.gabc\n"
    "       neumora-render --glyph-sheet OUT.svg\n"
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
    return fail("unknown option " + args[0] + " (see --help)");
}
