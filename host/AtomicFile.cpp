#include "AtomicFile.h"

#include <glib.h>

#include <stdexcept>

namespace neumora {

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    GError* error = nullptr;
    // CONSISTENT: temporary file, then rename; DURABLE: synced first, so a
    // crash right after the rename cannot leave an empty file behind.
    auto flags = static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                    G_FILE_SET_CONTENTS_DURABLE);
    if (!g_file_set_contents_full(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()),
                                  flags, 0666, &error)) {
        std::string message = error ? error->message : "write failed";
        g_clear_error(&error);
        throw std::runtime_error(message);
    }
}

} // namespace neumora
