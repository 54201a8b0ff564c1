/*
 * Picks an asset's MIME type in three steps. First, the last extension of the key's final
 * component is looked up, in any case, in a fixed table. Failing that, the leading bytes are
 * checked for known binary signatures, then for HTML or SVG markup. Failing both, the octet-stream
 * fallback is used.
 */
#include "ContentType.h"

#include <glib.h>

#include <array>
#include <utility>

namespace neumora {

namespace {

// Extensions are stored in lower case, and forExtension lowers the wanted one before this linear
// scan.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> byExtension{{
    {"html", "text/html"},       {"htm", "text/html"},         {"css", "text/css"},
    {"js", "text/javascript"},   {"mjs", "text/javascript"},   {"json", "application/json"},
    {"map", "application/json"}, {"txt", "text/plain"},        {"xml", "application/xml"},
    {"png", "image/png"},        {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},        {"webp", "image/webp"},       {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},     {"wasm", "application/wasm"}, {"otf", "font/otf"},
    {"ttf", "font/ttf"},         {"woff", "font/woff"},        {"woff2", "font/woff2"},
    {"pdf", "application/pdf"},  {"zip", "application/zip"},
}};

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = g_ascii_tolower(c);
    return out;
}

// The prefix must already be in lower case: only the text side is lowered, so a prefix with
// capitals never matches.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (g_ascii_tolower(text[i]) != prefix[i]) return false;
    }
    return true;
}

// Markup may begin with a byte order mark and white space.
std::string_view markupStart(std::string_view bytes) {
    // The UTF-8 byte order mark is dropped before looking for the first tag.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::size_t i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) {
        ++i;
    }
    return bytes.substr(i);
}

// An SVG file may open with an XML declaration, comments or a doctype before
// its root: look for the root tag in the first few hundred bytes.
bool looksLikeSvg(std::string_view markup) {
    if (startsWithNoCase(markup, "<svg")) return true;
    if (!startsWithNoCase(markup, "<?xml") && !startsWithNoCase(markup, "<!--") &&
        !startsWithNoCase(markup, "<!doctype svg")) {
        return false;
    }
    // Only the first 512 bytes are searched, lowered, so "<SVG" after a declaration counts, but a
    // root further in is missed.
    return lowered(markup.substr(0, 512)).find("<svg") != std::string::npos;
}

} // namespace

std::string_view ContentType::forExtension(std::string_view extension) {
    std::string wanted = lowered(extension);
    for (const auto& [ext, type] : byExtension) {
        if (ext == wanted) return type;
    }
    return {};
}

std::string_view ContentType::sniff(std::string_view bytes) {
    using namespace std::string_view_literals;
    // The binary signatures are checked before any markup test.
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"sv)) return "image/png";
    if (bytes.starts_with("%PDF-"sv)) return "application/pdf";
    if (bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv)) return "image/gif";
    if (bytes.starts_with("\xFF\xD8\xFF"sv)) return "image/jpeg";
    if (bytes.starts_with("wOFF"sv)) return "font/woff";
    if (bytes.starts_with("wOF2"sv)) return "font/woff2";
    if (bytes.starts_with("OTTO"sv)) return "font/otf";
    // The sv literals are needed here because these signatures hold NUL bytes, at which a plain C
    // string would end.
    if (bytes.starts_with("\x00\x01\x00\x00"sv)) return "font/ttf";
    // The literal is split because "\x00asm" would read the hex escape as "\x00a", swallowing the
    // "a".
    if (bytes.starts_with("\x00"
                          "asm"sv))
        return "application/wasm";
    std::string_view markup = markupStart(bytes);
    if (startsWithNoCase(markup, "<!doctype html") || startsWithNoCase(markup, "<html")) {
        return "text/html";
    }
    if (looksLikeSvg(markup)) return "image/svg+xml";
    return {};
}

std::string ContentType::of(std::string_view key, std::string_view bytes) {
    std::size_t slash = key.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    // dot > 0 means a leading dot names no extension. So "/site.CSS" gives "text/css", while
    // "/.htaccess" and "/fonts/x" go to sniffing.
    if (dot != std::string_view::npos && dot > 0) {
        std::string_view type = forExtension(name.substr(dot + 1));
        if (!type.empty()) return std::string(type);
    }
    std::string_view sniffed = sniff(bytes);
    return std::string(sniffed.empty() ? fallback : sniffed);
}

} // namespace neumora
