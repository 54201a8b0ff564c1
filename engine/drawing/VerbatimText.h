#pragma once

#include "core/PropertyMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

class ChantContext;

// The text of a verbatim block ("<v>...</v>"): transcriptions made for a TeX
// engraver put typesetting commands there. Each command becomes the text or
// sign it prints (a dagger, a versicle, an italic "t.p."); a command without
// a meaning here gives its braced text without itself. Nothing of a command
// (no backslash, no brace) is ever left in the text.
class VerbatimText {
public:
    struct Piece {
        std::u16string text;
        size_t position = 0; // of its first character in the content
        PropertyMap properties;
    };

    static std::vector<Piece> read(const ChantContext& ctxt, std::u16string_view content);
};

} // namespace neumora
