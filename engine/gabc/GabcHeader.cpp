/*
 * Finds where a GABC header ends and reads one value from it. getLength looks for a "%%" at the
 * start of a line followed by a line feed, with at most one blank in between, and returns the
 * length up to and including that line feed, or 0 when there is none. value searches only those
 * header lines for "key:".
 */
#include "gabc/GabcHeader.h"

#include "core/Utf.h"

namespace neumora {

int GabcHeader::getLength(const std::u16string& text) {
    const size_t n = text.size();
    for (size_t at = text.find(u"%%"); at != std::u16string::npos; at = text.find(u"%%", at + 1)) {
        if (at != 0 && text[at - 1] != u'\n') continue;
        const size_t after = at + 2;
        // One character may stand before the line feed (a carriage return, a
        // blank); when it is a line feed itself, both belong to the header.
        if (after + 1 < n && isWhiteSpace(text[after]) && text[after + 1] == u'\n')
            return static_cast<int>(after + 2);
        if (after < n && text[after] == u'\n') return static_cast<int>(after + 1);
    }
    return 0;
}

std::u16string GabcHeader::value(const std::u16string& text, std::u16string_view key) {
    const std::u16string_view header = std::u16string_view(text).substr(0, getLength(text));
    auto trimmed = [](std::u16string_view s) {
        while (!s.empty() && isWhiteSpace(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && isWhiteSpace(s.back()))
            s.remove_suffix(1);
        return s;
    };
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find(u'\n', start);
        if (end == std::u16string_view::npos) end = header.size();
        const std::u16string_view line = trimmed(header.substr(start, end - start));
        start = end + 1;
        // The key must match exactly at the line start and be followed directly by ":"; the first
        // such line wins.
        if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != u':')
            continue;
        std::u16string_view value = line.substr(key.size() + 1);
        // The value ends at the first ";" on its line; when there is none, the rest of the line is
        // kept.
        return std::u16string(trimmed(value.substr(0, value.find(u';'))));
    }
    return {};
}

} // namespace neumora
