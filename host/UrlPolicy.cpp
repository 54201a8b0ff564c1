#include "UrlPolicy.h"

#include <glib.h>

#include <memory>

namespace neumora {

namespace {

struct UriUnref {
    void operator()(GUri* uri) const { g_uri_unref(uri); }
};

// GLib takes spaces and line breaks inside a host or path as they are; a
// browser never hands them on unencoded, so their presence means a crafted
// address.
bool hasSpaceOrControl(std::string_view url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return true;
    }
    return false;
}

bool empty(const char* text) {
    return text == nullptr || *text == '\0';
}

} // namespace

std::optional<std::string> UrlPolicy::openable(std::string_view url) {
    if (url.empty() || hasSpaceOrControl(url)) return std::nullopt;
    std::string text(url);
    std::unique_ptr<GUri, UriUnref> uri(g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr));
    if (!uri) return std::nullopt;

    // GLib gives the scheme in lower case, so "HTTPS:" passes as "https:".
    std::string_view scheme = g_uri_get_scheme(uri.get());
    if (scheme == "http" || scheme == "https") {
        if (empty(g_uri_get_host(uri.get()))) return std::nullopt;
    } else if (scheme == "mailto") {
        // "mailto:?to=..." names its recipients in the query.
        if (empty(g_uri_get_path(uri.get())) && empty(g_uri_get_query(uri.get()))) {
            return std::nullopt;
        }
    } else if (scheme == "tel") {
        if (empty(g_uri_get_path(uri.get()))) return std::nullopt;
    } else {
        return std::nullopt;
    }

    char* written = g_uri_to_string(uri.get());
    std::string result(written);
    g_free(written);
    return result;
}

} // namespace neumora
