/*
 * Writes a file through a ".part" temporary that commit renames into place, or holds standard
 * output's text in memory until commit. append opens the temporary at its first call and keeps the
 * first error in error_, after which every call is ignored; prepend only gathers a head in memory.
 * When there is a head, commit copies the head and then the temporary into a ".whole" file and
 * renames that instead. Any failure goes to discard, which removes both temporaries, and the
 * destructor discards whatever was not committed.
 */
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
    // A short fwrite may leave errno at zero, so EIO keeps error_ nonzero and later calls stop.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        error_ = errno ? errno : EIO;
}

void OutputFile::prepend(std::string_view text) {
    if (error_ || done_) return;
    head_.append(text);
}

bool OutputFile::writeWhole(const std::string& whole) {
    FILE* out = std::fopen(whole.c_str(), "wb");
    if (!out) return false;
    wholeTemporary_ = whole;
    bool written = std::fwrite(head_.data(), 1, head_.size(), out) == head_.size();
    FILE* in = written ? std::fopen(temporary_.c_str(), "rb") : nullptr;
    written = written && in;
    // Copies in 1 MiB chunks; a zero-length read ends the loop, and it counts as success only when
    // ferror shows it was the end of the file.
    std::string buffer(size_t(1) << 20, '\0');
    while (written) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got == 0) {
            written = !std::ferror(in);
            break;
        }
        written = std::fwrite(buffer.data(), 1, got, out) == got;
    }
    if (in) std::fclose(in);
    const bool closed = std::fclose(out) == 0;
    return written && closed;
}

bool OutputFile::commit() {
    if (path_ == "-") {
        done_ = true;
        std::cout.write(head_.data(), static_cast<std::streamsize>(head_.size()));
        std::cout.write(held_.data(), static_cast<std::streamsize>(held_.size()));
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    if (!file_ && !error_) append({}); // an empty text still makes its file
    // On an earlier error the file is still closed, but that close's result is ignored because
    // error_ already holds the first failure.
    if (!error_ && std::fclose(file_) != 0)
        error_ = errno ? errno : EIO;
    else if (error_ && file_)
        std::fclose(file_);
    file_ = nullptr;
    std::string finished = temporary_;
    if (!error_ && !head_.empty()) {
        if (writeWhole(temporary_ + ".whole"))
            finished = wholeTemporary_;
        else
            error_ = errno ? errno : EIO;
    }
    if (!error_ && std::rename(finished.c_str(), path_.c_str()) != 0) error_ = errno;
    // Once the whole copy is in place, the ".part" file is no longer needed and is removed.
    if (!error_ && finished != temporary_) std::remove(temporary_.c_str());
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
    if (!wholeTemporary_.empty()) std::remove(wholeTemporary_.c_str());
}

} // namespace neumora
