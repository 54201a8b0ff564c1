#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace neumora {

// Which addresses the page may hand to the system's default handler: web
// pages, mail and telephone links, nothing that runs code or opens a local
// file. The page's link opener checks the same, but the host decides again
// on its own, reading the address as a URI rather than by its prefix.
class UrlPolicy {
public:
    UrlPolicy() = delete;

    // The address to hand on (as parsed and written back), or nullopt when it
    // is refused: not an absolute URI, a scheme other than http, https,
    // mailto or tel, a web address without a host, a mail or telephone
    // address with nothing after the colon, or white space or control
    // characters anywhere in it. A mail address keeps only its to, cc, bcc,
    // subject and body fields.
    static std::optional<std::string> openable(std::string_view url);
};

} // namespace neumora
