#pragma once

#include "StartupTimeline.h"

#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <string>

namespace neumora {

// Serves the page and everything it loads from the compiled-in asset table,
// under the host's own URI scheme. Requests never reach the file system.
class AssetScheme {
public:
    AssetScheme() = delete;

    // Registers the scheme on the context, as secure (so the page is a secure
    // context and ES modules, WebAssembly and fonts load) and CORS-enabled.
    // Given an asset's key and its bytes, may change what is served.
    using Filter = std::function<void(const std::string& key, std::string& bytes)>;

    // timeline: where served assets are noted (may be null); filter: given
    // every asset before it is served (may be empty).
    static void registerOn(WebKitWebContext* context, StartupTimeline* timeline = nullptr,
                           Filter filter = {});

    // The bytes of an asset, as they are served; nullopt when the table
    // lacks it.
    static std::optional<std::string> bytesOf(const std::string& key);

private:
    struct Serving;
    static void serve(WebKitURISchemeRequest* request, gpointer serving);
};

} // namespace neumora
