/*
 * Turns a request path into an asset table key and serves that entry. keyFor normalises the path,
 * resolve tries the fallbacks in a fixed order and reports each one through note, and find
 * decompresses the chosen entry and types it.
 */
#include "AssetLookup.h"

#include "BrotliCodec.h"
#include "ContentType.h"
#include "PercentDecoding.h"

#include <utility>

namespace neumora {

namespace {

constexpr std::string_view indexKey = "/index.html";

// Empty components (from "//" or a separator at either end) are dropped:
// they name nothing, and a key never holds one.
std::string joinedComponents(std::string_view path) {
    std::string key;
    std::size_t start = 0;
    // The bound is "<=" so that the last component, which has no separator after it, is still
    // taken: "a//b/" gives "/a", skips the empty run, gives "/b", and yields "/a/b".
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            key += '/';
            key.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    // A path of only separators, or none at all, names the root "/".
    return key.empty() ? std::string("/") : key;
}

} // namespace

AssetLookup::AssetLookup(AssetTable table, Log log) : table_(table), log_(std::move(log)) {}

std::string AssetLookup::keyFor(std::string_view requestPath) {
    // With the slash gone, "docs/" becomes "/docs", which the folder-index fallback turns into
    // "/docs/index.html".
    if (requestPath.ends_with('/')) requestPath.remove_suffix(1);
    std::string path = percentDecodeLossy(requestPath);
    // A bare "/" request is empty here and names "/index.html".
    if (path.empty()) {
        path = "index.html";
    } else if (path.front() == '/') {
        path.erase(0, 1);
    }
    return joinedComponents(path);
}

std::optional<std::string> AssetLookup::resolve(std::string_view requestPath) const {
    std::string key = keyFor(requestPath);
    if (table_.find(key)) return key;

    std::string page = key + ".html";
    if (table_.find(page)) {
        note("\"" + key + "\" not found, serving \"" + page + "\"");
        return page;
    }
    // For the root key this gives "/index.html" and not "//index.html", which no key can hold.
    std::string folderIndex = (key == "/" ? std::string() : key) + "/index.html";
    if (table_.find(folderIndex)) {
        note("\"" + key + "\" not found, serving \"" + folderIndex + "\"");
        return folderIndex;
    }
    if (table_.find(indexKey)) {
        note("\"" + key + "\" not found, serving \"" + std::string(indexKey) + "\"");
        return std::string(indexKey);
    }
    note("\"" + key + "\" not found and the table has no index.html");
    return std::nullopt;
}

std::optional<ServedAsset> AssetLookup::find(std::string_view requestPath) const {
    std::optional<std::string> key = resolve(requestPath);
    if (!key) return std::nullopt;
    // Never null here: resolve only returns keys it has just found in the same read-only table.
    const AssetEntry* entry = table_.find(*key);
    // decompress throws on a damaged stream. The content type is filled in afterwards because it
    // reads the decompressed bytes.
    ServedAsset asset{*key, BrotliCodec::decompress(entry->brotli, entry->rawSize), {}};
    asset.contentType = ContentType::of(asset.key, asset.bytes);
    return asset;
}

void AssetLookup::note(const std::string& line) const {
    if (log_) log_(line);
}

} // namespace neumora
