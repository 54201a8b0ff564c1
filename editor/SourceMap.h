#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// A text the editor builds from pieces of the text box's text and from
// separators of its own, with where each of its characters came from: the
// engine counts positions in the built text, the page in the text box's.
class SourceMap {
public:
    // original: the text the pieces are views of; it must outlive the map's
    // building (origins() reads it once more).
    explicit SourceMap(std::string_view original) : original_(original) {}

    // A piece of the original, viewed in it (not a copy).
    void append(std::string_view piece);
    // Text that is in no place of the original.
    void insert(std::string_view text);

    const std::string& text() const { return text_; }
    std::string takeText() { return std::move(text_); }

    // For each UTF-16 position of text(), the UTF-16 position in the original
    // of the character there, -1 for an inserted one. One entry more than
    // text() has units: the end maps past the last piece's last character.
    std::vector<int> origins() const;

private:
    struct Segment {
        size_t at;   // bytes into text_
        size_t from; // bytes into original_
        size_t length;
    };
    std::string_view original_;
    std::string text_;
    std::vector<Segment> segments_;
};

// Positions in a built text turned into positions in the original.
class SourceOrigins {
public:
    SourceOrigins() = default;
    explicit SourceOrigins(std::vector<int> origins) : origins_(std::move(origins)) {}

    // The original position of a built position; -1 when it came from no
    // place in the original (or nothing is known of where it came from).
    int originOf(int position) const {
        if (position < 0 || static_cast<size_t>(position) >= origins_.size()) return -1;
        return origins_[static_cast<size_t>(position)];
    }

private:
    std::vector<int> origins_;
};

} // namespace neumora
