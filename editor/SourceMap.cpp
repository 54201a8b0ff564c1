/*
 * Builds a text from views into the original plus inserted text, recording segments that tie built
 * bytes to original bytes. origins then turns those byte segments into a UTF-16 position map.
 */
#include "SourceMap.h"

namespace neumora {

namespace {

// UTF-16 units of the code point whose UTF-8 sequence starts with this byte;
// 0 for a continuation byte.
int utf16Units(unsigned char byte) {
    if ((byte & 0xC0) == 0x80) return 0;
    // A lead byte of 0xF0 or more starts a four-byte sequence, which needs a surrogate pair.
    return byte >= 0xF0 ? 2 : 1;
}

} // namespace

void SourceMap::append(std::string_view piece) {
    if (piece.empty()) return;
    // This offset is meaningful only when piece is a view into original_.
    const size_t from = static_cast<size_t>(piece.data() - original_.data());
    if (!segments_.empty()) {
        Segment& last = segments_.back();
        // A piece that continues the last segment in both texts extends it rather than adding a
        // segment.
        if (last.at + last.length == text_.size() && last.from + last.length == from) {
            last.length += piece.size();
            text_ += piece;
            return;
        }
    }
    segments_.push_back({text_.size(), from, piece.size()});
    text_ += piece;
}

void SourceMap::insert(std::string_view text) {
    // No segment is recorded, so these bytes fall outside every segment and map to -1.
    text_ += text;
}

std::vector<int> SourceMap::origins() const {
    // The original's UTF-16 position at each of its bytes.
    std::vector<int> originalUnits(original_.size() + 1, 0);
    int units = 0;
    for (size_t i = 0; i < original_.size(); ++i) {
        originalUnits[i] = units;
        units += utf16Units(static_cast<unsigned char>(original_[i]));
    }
    originalUnits[original_.size()] = units;

    std::vector<int> origins;
    origins.reserve(text_.size() + 1);
    size_t segment = 0;
    int end = -1;
    for (size_t i = 0; i < text_.size(); ++i) {
        const int count = utf16Units(static_cast<unsigned char>(text_[i]));
        // Continuation bytes are skipped; each character is handled once, at its lead byte.
        if (count == 0) continue;
        // Segments are stored in built order and i only grows, so the segment index only moves
        // forward.
        while (segment < segments_.size() && segments_[segment].at + segments_[segment].length <= i)
            ++segment;
        int origin = -1;
        if (segment < segments_.size() && segments_[segment].at <= i) {
            const size_t byte = segments_[segment].from + (i - segments_[segment].at);
            origin = originalUnits[byte];
            // For example, a four-byte character mapped to original unit 10 sets end to 12.
            end = originalUnits[byte] + count;
        }
        // The second unit of a pair maps one past the first.
        for (int k = 0; k < count; ++k)
            origins.push_back(origin < 0 ? -1 : origin + k);
    }
    // The final entry is just past the last mapped character, or -1 when none was mapped.
    origins.push_back(end);
    return origins;
}

} // namespace neumora
