#pragma once

#include <glib.h>

#include <string>

namespace neumora {

// The copy of the editor's text kept for a crash: one small JSON file in the
// user's data folder, written atomically and at most once every few seconds
// (the last copy asked for is always written, a little later if need be).
class RecoveryFile {
public:
    static constexpr guint minimumIntervalMs = 3000;

    // path: where the copy lives; empty takes <user data folder>/neumora/recovery.json.
    explicit RecoveryFile(std::string path = {});
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    void keep(std::string json);
    // The last copy: the one waiting to be written, else the file's; empty
    // when there is none.
    std::string read() const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string pending_;
    bool hasPending_ = false;
    gint64 lastWrite_ = 0;
    guint timer_ = 0;

    void writePending();
    static gboolean onTimer(gpointer self);
};

} // namespace neumora
