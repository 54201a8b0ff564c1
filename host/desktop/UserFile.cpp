/*
 * Reads a user's file whole and gives it to the page as JSON with its base name, its path and its
 * bytes in base64; a file that cannot be read becomes a std::runtime_error carrying GLib's reason.
 */
#include "UserFile.h"

#include "FileErrors.h"
#include "JsonText.h"

#include <glib.h>

#include <stdexcept>

namespace neumora {

UserFile::Opened UserFile::read(const std::string& path) {
    char* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path.c_str(), &contents, &length, &error)) {
        const std::string reason = fileErrorReason(error);
        g_clear_error(&error);
        throw std::runtime_error("Impossibile leggere «" + path + "»: " + reason);
    }
    char* base64 = g_base64_encode(reinterpret_cast<const guchar*>(contents), length);
    g_free(contents);
    char* name = g_path_get_basename(path.c_str());
    Opened opened{name, path, base64};
    g_free(name);
    g_free(base64);
    return opened;
}

std::string UserFile::Opened::json() const {
    // The base64 text goes in without jsonString, as its alphabet has no character JSON needs
    // escaped.
    return "{\"opened\":true,\"name\":" + jsonString(name) + ",\"path\":" + jsonString(path) +
           ",\"base64\":\"" + base64 + "\"}";
}

} // namespace neumora
