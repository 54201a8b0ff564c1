#pragma once

#include <string>
#include <string_view>

namespace neumora {

// The MIME type an asset is served with.
class ContentType {
public:
    ContentType() = delete;

    static constexpr std::string_view fallback = "application/octet-stream";

    // From the key's extension when it names a known type, else sniffed from
    // the leading bytes, else the fallback.
    static std::string of(std::string_view key, std::string_view bytes);

    // The type a file extension names (without its dot, any case), or "".
    static std::string_view forExtension(std::string_view extension);

    // The type recognised from the bytes' signature, or "".
    static std::string_view sniff(std::string_view bytes);
};

} // namespace neumora
