#pragma once

#include "AssetTable.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace neumora {

// An asset ready to serve: the key it was found under, its decompressed
// bytes and its content type.
struct ServedAsset {
    std::string key;
    std::string bytes;
    std::string contentType;
};

// Finds the asset the page view asks for. A path that names no entry falls
// back to its ".html" page, then to its folder's index page, then to
// "index.html", so a mistyped or missing resource gets the start page instead
// of an error; only a table without "index.html" leaves a request unanswered.
class AssetLookup {
public:
    // Receives one line per fallback taken; for the diagnostic log only.
    using Log = std::function<void(const std::string&)>;

    explicit AssetLookup(AssetTable table, Log log = {});

    // The key the path resolves to, or nullopt when not even "index.html" is
    // in the table.
    std::optional<std::string> resolve(std::string_view requestPath) const;

    // The resolved asset, decompressed, with its content type.
    std::optional<ServedAsset> find(std::string_view requestPath) const;

    // The table key a path names before any fallback: one trailing "/"
    // dropped, percent-decoded, "index.html" when empty, then its components
    // (split at "/" or "\") joined with "/" behind a leading "/".
    static std::string keyFor(std::string_view requestPath);

private:
    AssetTable table_;
    Log log_;

    void note(const std::string& line) const;
};

} // namespace neumora
