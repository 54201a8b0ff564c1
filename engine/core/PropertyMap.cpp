/*
 * Keeps names unique in a vector by linear search, so every lookup, set and remove costs one pass
 * over the few entries. The initializer list and merge both go through set, so a repeated name
 * keeps its first place and takes the last value.
 */
#include "core/PropertyMap.h"

namespace neumora {

PropertyMap::PropertyMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries)
        set(e.first, e.second);
}

void PropertyMap::set(std::string_view name, std::string value) {
    for (auto& e : entries_) {
        if (e.first == name) {
            e.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::move(value));
}

const std::string* PropertyMap::get(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

void PropertyMap::remove(std::string_view name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == name) {
            entries_.erase(it);
            return;
        }
    }
}

void PropertyMap::merge(const PropertyMap& other) {
    for (const auto& e : other.entries_)
        set(e.first, e.second);
}

} // namespace neumora
