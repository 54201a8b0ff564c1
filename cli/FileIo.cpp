/*
 * Reads a whole file, or standard input for "-", into a string in binary mode. write goes through
 * OutputFile, so the text only lands on a successful commit.
 */
#include "FileIo.h"

#include "OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace neumora {

bool FileIo::read(const std::string& path, std::string& text) {
    std::stringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
        // Only bad() counts as failure, so an empty input gives an empty text and true.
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

bool FileIo::write(const std::string& path, const std::string& text) {
    OutputFile file(path);
    file.append(text);
    return file.commit();
}

} // namespace neumora
