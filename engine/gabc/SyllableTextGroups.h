#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// The texts a syllable writes over the staff ("<alt>...</alt>" or
// "[alt:...]") and its translations ("[...]"), taken out of its lyric text.
class SyllableTextGroups {
public:
    struct Group {
        bool aboveLines = false; // else a translation
        std::u16string text;
        int position = 0; // of the inner text, in the syllable as written
    };

    std::u16string rest;       // the lyric text without the groups
    std::vector<Group> groups; // in the order they were taken

    // Takes the leftmost group again and again, each time from what the
    // earlier removals left, so a group may close over a removed one.
    static SyllableTextGroups take(std::u16string_view text);
};

} // namespace neumora
