#pragma once

#include "UserSettings.h"
#include "drawing/SvgNode.h"

#include <string>
#include <string_view>

namespace neumora {

// The title lines above the chant, as the editor's exports set them: the
// supertitle (italic, the lyric size), the title (bold, twice the lyric
// size) and the subtitle (0.9 of the lyric size), centred, in the user's
// font, the drawing moved down below them.
class TitleBlock {
public:
    TitleBlock() = delete;

    struct Texts {
        std::string supertitle, title, subtitle;
        bool empty() const { return supertitle.empty() && title.empty() && subtitle.empty(); }
    };

    static SvgNodePtr add(SvgNodePtr root, const Texts& texts, const UserSettings& settings);
    // The header's "name:" value (the chant's name), or empty.
    static std::string headerName(std::string_view gabc);
};

} // namespace neumora
