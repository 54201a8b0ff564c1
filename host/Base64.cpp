#include "Base64.h"

#include <glib.h>

namespace neumora {

// GLib decodes, but passes over characters outside the alphabet and any
// ending; the checks here come first so that a damaged file is refused.
std::optional<std::string> decodeBase64(std::string_view text) {
    std::size_t padding = 0;
    while (padding < 2 && text.size() > padding && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    if (padding > 0 && text.size() % 4 != 0) return std::nullopt;
    text.remove_suffix(padding);
    // One character left over carries only six bits: no whole byte.
    if (text.size() % 4 == 1) return std::nullopt;
    for (char c : text) {
        if (!g_ascii_isalnum(c) && c != '+' && c != '/') return std::nullopt;
    }

    // GLib decodes whole quartets only: the padding goes back on.
    std::string quartets(text);
    quartets.append((4 - quartets.size() % 4) % 4, '=');
    gsize length = 0;
    guchar* bytes = g_base64_decode(quartets.c_str(), &length);
    std::string out(reinterpret_cast<const char*>(bytes), length);
    g_free(bytes);
    return out;
}

} // namespace neumora
