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
// A text known only at the end that goes before the rest (a drawing's
// start, which depends on all that follows it) is given to prepend: commit
// writes it, then copies the rest after it, into a second temporary file.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void append(std::string_view text);
    // Text that goes before all the appended text, in the order given.
    void prepend(std::string_view text);
    // False with errno set when the text could not all be written.
    bool commit();

private:
    void discard();
    // The head, then the temporary file's text, into the file named whole.
    bool writeWhole(const std::string& whole);

    std::string path_;
    std::string temporary_;
    std::string held_; // standard output's text
    std::string head_; // what goes before the temporary file's text
    std::string wholeTemporary_;
    FILE* file_ = nullptr;
    int error_ = 0;
    bool done_ = false;
};

} // namespace neumora
