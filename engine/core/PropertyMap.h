#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace neumora {

// An ordered map of CSS property names to texts. Style maps are tiny (a
// handful of entries), so a vector keeps insertion order and beats a tree.
class PropertyMap {
public:
    using Entry = std::pair<std::string, std::string>;

    PropertyMap() = default;
    PropertyMap(std::initializer_list<Entry> entries);

    // Sets a value; a new name goes to the end, an existing one keeps its place.
    void set(std::string_view name, std::string value);
    const std::string* get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name) != nullptr; }
    void remove(std::string_view name);
    // Copies every entry of other over this one, in other's order.
    void merge(const PropertyMap& other);

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const PropertyMap& other) const = default;

private:
    std::vector<Entry> entries_;
};

} // namespace neumora
