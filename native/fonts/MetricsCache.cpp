/*
 * Keeps text metrics in least-recently-used order. The list holds entries with the most recent at
 * the front, and the map finds a node by a string_view of that node's own key. List nodes never
 * move in memory, so the views stay valid until their node is erased.
 */
#include "MetricsCache.h"

#include "BrowserSettings.h"

namespace neumora::fonts {

std::string MetricsCache::keyOf(std::u16string_view text, const std::string& font) {
    std::string key;
    // The key is the font string, a NUL byte, then the text's raw UTF-16 bytes.
    key.reserve(font.size() + 1 + text.size() * 2);
    key += font;
    key += '\0';
    key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    return key;
}

const TextMetrics* MetricsCache::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
}

void MetricsCache::insert(std::string key, const TextMetrics& metrics) {
    entries_.emplace_front(std::move(key), metrics);
    index_[entries_.front().first] = entries_.begin();
    if (entries_.size() > kMetricsCacheSize) {
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
}

} // namespace neumora::fonts
