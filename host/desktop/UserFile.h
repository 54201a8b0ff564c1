#pragma once

#include <set>
#include <string>

namespace neumora {

// The user's GABC files as the page receives them, and the only places the
// page may write back to: files the user opened through the host.
class UserFile {
public:
    struct Opened {
        std::string name; // the file's own name, shown in the title
        std::string path;
        std::string base64; // its bytes, untouched
        // { "opened": true, "name", "path", "base64" }
        std::string json() const;
    };

    // Throws std::runtime_error naming the file when it cannot be read.
    static Opened read(const std::string& path);

    void allowWriting(const std::string& path) { writable_.insert(path); }
    bool mayWrite(const std::string& path) const { return writable_.count(path) > 0; }

private:
    std::set<std::string> writable_;
};

} // namespace neumora
