#pragma once

#include "StartupTimeline.h"

#include <webkit/webkit.h>

namespace neumora {

// Serves the page and everything it loads from the compiled-in asset table,
// under the host's own URI scheme. Requests never reach the file system.
class AssetScheme {
public:
    AssetScheme() = delete;

    // Registers the scheme on the context, as secure (so the page is a secure
    // context and ES modules, WebAssembly and fonts load) and CORS-enabled.
    // timeline: where served assets are noted (may be null).
    static void registerOn(WebKitWebContext* context, StartupTimeline* timeline = nullptr);

private:
    static void serve(WebKitURISchemeRequest* request, gpointer timeline);
};

} // namespace neumora
