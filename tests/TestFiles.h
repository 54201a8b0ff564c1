#pragma once

#include "core/Utf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace neumora::testing {

// The whole file as it is on disk (empty when it cannot be read).
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A UTF-8 text file as the engine takes text.
inline std::u16string readText(const std::filesystem::path& path) {
    return toUtf16(readBytes(path));
}

inline std::filesystem::path sampleHymnPath() {
    return std::filesystem::path(NEUMORA_SOURCE_DIR) / "tests/fixtures/sample-hymn.gabc";
}

inline std::u16string sampleHymn() {
    return readText(sampleHymnPath());
}

// The sample hymn as the editor's text box holds it (UTF-8).
inline std::string sampleGabc() {
    return readBytes(sampleHymnPath());
}

// The chants of the shared corpus, sorted by name; empty where the corpus is
// not there.
inline std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path corpus(NEUMORA_CORPUS_DIR);
    if (!std::filesystem::is_directory(corpus)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        if (entry.path().extension() == ".gabc") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace neumora::testing
