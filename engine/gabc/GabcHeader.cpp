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

} // namespace neumora
