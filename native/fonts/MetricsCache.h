#pragma once

#include "drawing/TextMeasurer.h"

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace neumora::fonts {

// The metrics of recent (font, text) pairs, least recently used dropped
// first: the engine measures the same syllables on every keystroke.
class MetricsCache {
public:
    static std::string keyOf(std::u16string_view text, const std::string& font);

    const TextMetrics* find(const std::string& key);
    void insert(std::string key, const TextMetrics& metrics);

private:
    using Entry = std::pair<std::string, TextMetrics>;
    std::list<Entry> entries_;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

} // namespace neumora::fonts
