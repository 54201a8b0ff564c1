#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace neumora {

// A file the renderer writes, whole or not at all: the text goes to a
// temporary file beside it, renamed into place by commit, removed when the
// writing fails or is given up ('-', standard output, is held and written
// by commit, since it cannot be taken back). The file is opened at the
// first text, so that a render that fails before writing leaves nothing.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void append(std::string_view text);
    // False with errno set when the text could not all be written.
    bool commit();

private:
    void discard();

    std::string path_;
    std::string temporary_;
    std::string held_; // standard output's text
    FILE* file_ = nullptr;
    int error_ = 0;
    bool done_ = false;
};

} // namespace neumora
