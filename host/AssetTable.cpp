/*
 * Checks once, at construction, that the keys strictly ascend, which also rules out duplicates,
 * then answers lookups by binary search. The span is borrowed, so the entries must outlive the
 * table.
 */
#include "AssetTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace neumora {

AssetTable::AssetTable(std::span<const AssetEntry> entries) : entries_(entries) {
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        if (!(entries_[i - 1].key < entries_[i].key)) {
            throw std::invalid_argument("asset table keys out of order at \"" +
                                        std::string(entries_[i].key) + "\"");
        }
    }
}

const AssetEntry* AssetTable::find(std::string_view key) const {
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), key,
        [](const AssetEntry& entry, std::string_view wanted) { return entry.key < wanted; });
    // lower_bound gives the first key not below the wanted one, and only an exact match counts.
    if (it == entries_.end() || it->key != key) return nullptr;
    return &*it;
}

} // namespace neumora
