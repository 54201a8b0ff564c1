#pragma once

#include "core/Utf.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace neumora::testing {

// The whole file as it is on disk (empty when it cannot be read).
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A UTF-8 text file as the engine takes text.
inline std::u16string readText(const std::filesystem::path& path) { return toUtf16(readBytes(path)); }

inline std::filesystem::path sampleHymnPath() {
    return std::filesystem::path(NEUMORA_SOURCE_DIR) / "tests/fixtures/sample-hymn.gabc";
}

inline std::u16string sampleHymn() { return readText(sampleHymnPath()); }

// The sample hymn as the editor's text box holds it (UTF-8).
inline std::string sampleGabc() { return readBytes(sampleHymnPath()); }

} // namespace neumora::testing
