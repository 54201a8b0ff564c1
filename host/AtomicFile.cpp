#include "AtomicFile.h"

#include "FileErrors.h"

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
        // GLib's message names its temporary file ("…/chant.gabc.4XK2Q1"),
        // which the user never chose: the message names the user's file and
        // keeps only the system's reason.
        std::string message = "Impossibile scrivere «" + path + "»: " + fileErrorReason(error);
        g_clear_error(&error);
        throw std::runtime_error(message);
    }
}

} // namespace neumora
