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

// A mail link keeps its recipients, subject and body. Some mail programs
// honour other fields ("attach=/etc/passwd" attaches that file), so every
// other field, and a fragment, is left out. Field names are compared after
// decoding, as the mail program reads them.
std::string mailtoWithKnownFields(const char* path, const char* query) {
    static constexpr std::string_view kept[] = {"to", "cc", "bcc", "subject", "body"};
    std::string fields;
    std::string_view rest = query ? query : "";
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view field = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const std::string key(field.substr(0, field.find('=')));
        char* decoded = g_uri_unescape_string(key.c_str(), nullptr);
        if (!decoded) continue;
        gchar* lower = g_ascii_strdown(decoded, -1);
        g_free(decoded);
        bool known = false;
        for (std::string_view name : kept)
            known = known || name == lower;
        g_free(lower);
        if (!known) continue;
        if (!fields.empty()) fields += '&';
        fields += field;
    }
    std::string url = "mailto:";
    url += path ? path : "";
    if (!fields.empty()) url += "?" + fields;
    return url;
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
        const std::string kept =
            mailtoWithKnownFields(g_uri_get_path(uri.get()), g_uri_get_query(uri.get()));
        if (kept == "mailto:") return std::nullopt;
        return kept;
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
