#pragma once

#include <string>

namespace neumora {

// The renderer's files: '-' stands for standard input or output.
class FileIo {
public:
    FileIo() = delete;
    // False with errno set when the file cannot be read.
    static bool read(const std::string& path, std::string& text);
    // Writes the whole text or nothing (through a temporary file renamed
    // into place): a partial drawing is worse than none.
    static bool write(const std::string& path, const std::string& text);
};

} // namespace neumora
