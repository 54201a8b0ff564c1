// The engine is standard C++ only: it compiles to WebAssembly and natively
// alike, and the platform reaches it through the text measuring service.
// Inside it, the folders are layers: each includes only from itself and the
// layers below it, so that none of them needs the ones above to be read.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path engineDir = fs::path(NEUMORA_SOURCE_DIR) / "engine";

// Every engine file's quoted includes, with the folder of the including file
// ("" for the front door at the engine's root).
struct Include {
    fs::path file;
    int line;
    std::string from;
    std::string target;
};

std::vector<Include> quotedIncludes() {
    const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(engineDir)) {
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path relative = fs::relative(entry.path(), engineDir);
        const std::string from = relative.has_parent_path() ? relative.begin()->string() : "";
        std::ifstream in(entry.path());
        std::string text;
        std::smatch match;
        for (int n = 1; std::getline(in, text); ++n)
            if (std::regex_search(text, match, quoted))
                found.push_back({relative, n, from, match[1]});
    }
    return found;
}

// Each layer and the layers it may include from; a layer never sees the one
// above it, so the order below is also the proof that no cycle exists.
const std::map<std::string, std::set<std::string>> allowedIncludes = {
    {"core", {"core"}},
    {"drawing", {"core", "drawing"}},
    {"model", {"core", "drawing", "model"}},
    {"gabc", {"core", "drawing", "model", "gabc"}},
    {"layout", {"core", "drawing", "model", "gabc", "layout"}},
    {"", {"core", "drawing", "model", "gabc", "layout", ""}},
};

// The folder an include names: its first path component, "" for a header at
// the engine's root.
std::string targetFolder(const std::string& target) {
    const auto slash = target.find('/');
    return slash == std::string::npos ? "" : target.substr(0, slash);
}

} // namespace

TEST(EngineLayering, EveryFolderIncludesOnlyFromItselfAndTheLayersBelow) {
    const auto includes = quotedIncludes();
    for (const auto& include : includes) {
        const auto allowed = allowedIncludes.find(include.from);
        ASSERT_NE(allowed, allowedIncludes.end())
            << include.file << ": a folder the layer table does not know; give it its place there";
        EXPECT_TRUE(allowed->second.count(targetFolder(include.target)))
            << include.file << ":" << include.line << ": includes \"" << include.target
            << "\", which the layer \"" << include.from << "\" may not see";
    }
    EXPECT_GT(includes.size(), 100u);
}

TEST(EngineLayering, EveryIncludeNamesAnEngineHeader) {
    // Editor, page, command-line and desktop headers are not reachable from
    // the engine: a quoted include resolves inside engine/ or nowhere.
    for (const auto& include : quotedIncludes())
        EXPECT_TRUE(fs::exists(engineDir / include.target))
            << include.file << ":" << include.line << ": \"" << include.target
            << "\" is not a header of the engine";
}

TEST(EngineLayering, NoEngineFileIncludesAPlatformHeader) {
    const std::regex platformInclude(
        R"(#\s*include\s*[<"](gtk/|gdk/|glib|webkit|jsc/|emscripten|fontconfig/|ft2build|freetype/|hb\.h|hb-|harfbuzz/|pango|cairo))");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engineDir)) {
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            EXPECT_FALSE(std::regex_search(line, platformInclude))
                << entry.path() << ":" << n << ": " << line;
    }
    EXPECT_GT(files, 10);
}
