#include "AssetScheme.h"

#include "AssetLookup.h"
#include "HostConfig.h"

#include <exception>
#include <string>
#include <utility>

namespace neumora {

namespace {

const AssetLookup& lookup() {
    // Fallbacks are worth knowing when a page asks for something the table
    // lacks, but they are no concern of the user: debug level only
    // (G_MESSAGES_DEBUG=all shows them).
    static const AssetLookup instance(siteAssets(), [](const std::string& line) {
        g_debug("Neumora [risorse]: %s", line.c_str());
    });
    return instance;
}

void fail(WebKitURISchemeRequest* request, GIOErrorEnum code, const std::string& message) {
    GError* error = g_error_new_literal(G_IO_ERROR, code, message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

} // namespace

struct AssetScheme::Serving {
    StartupTimeline* timeline;
    Filter filter;
};

void AssetScheme::registerOn(WebKitWebContext* context, StartupTimeline* timeline, Filter filter) {
    webkit_web_context_register_uri_scheme(
        context, MainWindowSettings::scheme, &AssetScheme::serve,
        new Serving{timeline, std::move(filter)},
        [](gpointer serving) { delete static_cast<Serving*>(serving); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, MainWindowSettings::scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security,
                                                                MainWindowSettings::scheme);
}

std::optional<std::string> AssetScheme::bytesOf(const std::string& key) {
    std::optional<ServedAsset> asset = lookup().find(key);
    if (!asset || asset->key != key) return std::nullopt;
    return std::move(asset->bytes);
}

void AssetScheme::serve(WebKitURISchemeRequest* request, gpointer data) {
    const Serving& serving = *static_cast<Serving*>(data);
    const gint64 begun = g_get_monotonic_time();
    const char* path = webkit_uri_scheme_request_get_path(request);
    std::string requested = path ? path : "";
    try {
        std::optional<ServedAsset> asset = lookup().find(requested);
        if (!asset) {
            fail(request, G_IO_ERROR_NOT_FOUND, "asset not found: " + requested);
            return;
        }
        if (serving.filter) serving.filter(asset->key, asset->bytes);
        // The bytes move into the stream's buffer, which frees them once
        // the page view has read them.
        auto* bytes = new std::string(std::move(asset->bytes));
        GBytes* buffer = g_bytes_new_with_free_func(
            bytes->data(), bytes->size(),
            [](gpointer data) { delete static_cast<std::string*>(data); }, bytes);
        GInputStream* stream = g_memory_input_stream_new_from_bytes(buffer);
        WebKitURISchemeResponse* response =
            webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(buffer)));
        webkit_uri_scheme_response_set_status(response, 200, nullptr);
        webkit_uri_scheme_response_set_content_type(response, asset->contentType.c_str());
        // The type also as a header: fetch() shows the page only the
        // headers, and compiling WebAssembly while it downloads
        // (WebAssembly.instantiateStreaming) needs "application/wasm" there;
        // without it the engine's module was fetched and compiled twice.
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_replace(headers, "Content-Type", asset->contentType.c_str());
        webkit_uri_scheme_response_set_http_headers(response, headers);
        webkit_uri_scheme_request_finish_with_response(request, response);
        g_object_unref(response);
        g_object_unref(stream);
        if (serving.timeline)
            serving.timeline->noteAsset(requested, g_bytes_get_size(buffer),
                                        static_cast<double>(g_get_monotonic_time() - begun) /
                                            1000.0);
        g_bytes_unref(buffer);
    } catch (const std::exception& error) {
        fail(request, G_IO_ERROR_FAILED, error.what());
    }
}

} // namespace neumora
