#pragma once

#include "AssetTable.h"
#include "BrotliCodec.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace neumora::testing {

// A small asset table built in the test, compressed as the real one is.
class TestAssetTable {
public:
    explicit TestAssetTable(std::map<std::string, std::string> files) {
        // A map iterates in key order, which is the order a table needs.
        streams_.reserve(files.size());
        for (const auto& [key, bytes] : files) {
            keys_.push_back(key);
            streams_.push_back(BrotliCodec::compress(bytes, 5));
        }
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            entries_.push_back({keys_[i], streams_[i], files.at(keys_[i]).size()});
        }
    }

    AssetTable table() const { return AssetTable(entries_); }

private:
    std::vector<std::string> keys_;
    std::vector<std::string> streams_;
    std::vector<AssetEntry> entries_;
};

} // namespace neumora::testing
