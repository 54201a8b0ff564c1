#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace neumora {

// One file of the page's site as the program carries it: its key (the path
// under the site root with a leading "/" and "/" separators), its bytes as a
// Brotli stream and the size they have once decompressed.
struct AssetEntry {
    std::string_view key;
    std::string_view brotli;
    std::size_t rawSize = 0;
};

// A read-only table of assets, sorted by key so that a lookup is a binary
// search. It only ever answers from its entries: no key reaches the file
// system.
class AssetTable {
public:
    // Throws std::invalid_argument when the keys are not strictly ascending,
    // since a lookup would then silently miss entries.
    explicit AssetTable(std::span<const AssetEntry> entries);

    // The entry with exactly this key, or nullptr.
    const AssetEntry* find(std::string_view key) const;

    std::span<const AssetEntry> entries() const { return entries_; }

private:
    std::span<const AssetEntry> entries_;
};

// The table compiled into the program from the page's site.
AssetTable siteAssets();

} // namespace neumora
