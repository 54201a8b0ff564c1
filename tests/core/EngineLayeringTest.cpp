// The engine is standard C++ only: it compiles to WebAssembly and natively
// alike, and the platform reaches it through the text measuring service.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(EngineLayering, NoEngineFileIncludesAPlatformHeader) {
    const std::regex platformInclude(
        R"(#\s*include\s*[<"](gtk/|gdk/|glib|webkit|jsc/|emscripten|fontconfig/|ft2build|freetype/|hb\.h|hb-|harfbuzz/|pango|cairo))");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(NEUMORA_SOURCE_DIR) / "engine")) {
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            EXPECT_FALSE(std::regex_search(line, platformInclude)) << entry.path() << ":" << n << ": " << line;
    }
    EXPECT_GT(files, 10);
}
