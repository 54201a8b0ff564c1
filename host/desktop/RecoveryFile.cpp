/*
 * Keeps a throttled crash copy of the editor's JSON text. keep stores the newest text as pending
 * and writes it at once when the last write is old enough, else it arms one timer. onTimer and the
 * destructor write whatever is still pending, and read prefers the pending text over the file.
 */
#include "RecoveryFile.h"

#include "AtomicFile.h"

#include <exception>

namespace neumora {

RecoveryFile::RecoveryFile(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        char* made = g_build_filename(g_get_user_data_dir(), "neumora", "recovery.json", nullptr);
        path_ = made;
        g_free(made);
    }
}

RecoveryFile::~RecoveryFile() {
    if (timer_) g_source_remove(timer_);
    // The window is going away: the last copy is not left unwritten.
    if (hasPending_) writePending();
}

void RecoveryFile::keep(std::string json) {
    pending_ = std::move(json);
    hasPending_ = true;
    // With a timer already armed only the text is replaced; that timer will write the newest copy.
    if (timer_) return;
    // Monotonic time is in microseconds, so dividing by 1000 gives milliseconds; a write 1000 ms
    // ago arms a 2000 ms timer below, and a lastWrite_ of 0 means nothing was written yet.
    const gint64 sinceLast = (g_get_monotonic_time() - lastWrite_) / 1000;
    if (lastWrite_ == 0 || sinceLast >= minimumIntervalMs) {
        writePending();
        return;
    }
    timer_ = g_timeout_add(static_cast<guint>(minimumIntervalMs - sinceLast), onTimer, this);
}

std::string RecoveryFile::read() const {
    if (hasPending_) return pending_;
    char* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path_.c_str(), &contents, &length, nullptr)) return {};
    std::string text(contents, length);
    g_free(contents);
    return text;
}

void RecoveryFile::writePending() {
    hasPending_ = false;
    lastWrite_ = g_get_monotonic_time();
    try {
        char* folder = g_path_get_dirname(path_.c_str());
        g_mkdir_with_parents(folder, 0700);
        g_free(folder);
        writeFileAtomically(path_, pending_);
    } catch (const std::exception& error) {
        g_warning("Neumora: copia di sicurezza non scritta: %s", error.what());
    }
}

gboolean RecoveryFile::onTimer(gpointer self) {
    auto* file = static_cast<RecoveryFile*>(self);
    file->timer_ = 0;
    if (file->hasPending_) file->writePending();
    return G_SOURCE_REMOVE;
}

} // namespace neumora
