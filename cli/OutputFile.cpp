#include "OutputFile.h"

#include <cerrno>
#include <iostream>

namespace neumora {

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() {
    if (!done_) discard();
}

void OutputFile::append(std::string_view text) {
    if (error_ || done_) return;
    if (path_ == "-") {
        held_.append(text);
        return;
    }
    if (!file_) {
        temporary_ = path_ + ".part";
        file_ = std::fopen(temporary_.c_str(), "wb");
        if (!file_) {
            error_ = errno;
            return;
        }
    }
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        error_ = errno ? errno : EIO;
}

bool OutputFile::commit() {
    if (path_ == "-") {
        done_ = true;
        std::cout.write(held_.data(), static_cast<std::streamsize>(held_.size()));
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    if (!file_ && !error_) append({}); // an empty text still makes its file
    if (!error_ && std::fclose(file_) != 0)
        error_ = errno ? errno : EIO;
    else if (error_ && file_)
        std::fclose(file_);
    file_ = nullptr;
    if (!error_ && std::rename(temporary_.c_str(), path_.c_str()) != 0) error_ = errno;
    if (error_) {
        discard();
        errno = error_;
        return false;
    }
    done_ = true;
    return true;
}

void OutputFile::discard() {
    done_ = true;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
}

} // namespace neumora
