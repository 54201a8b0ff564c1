// neumora-render: the command-line face of the chant engine.
#include "GlyphSheet.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* usage =
    "usage: neumora-render --glyph-sheet OUT.svg\n"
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

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--glyph-sheet") {
        if (args.size() != 2) return fail("--glyph-sheet needs one output file");
        if (!writeOutput(args[1], neumora::GlyphSheet::createSvg()))
            return fail("cannot write " + args[1] + ": " + std::strerror(errno));
        return 0;
    }
    return fail("unknown option " + args[0] + " (see --help)");
}
