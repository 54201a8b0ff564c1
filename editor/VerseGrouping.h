#pragma once

#include <string>
#include <string_view>

namespace neumora {

// Rewrites a strophic hymn into one stanza whose syllables carry the texts
// of every stanza, "|"-separated, under the first stanza's notes.
class VerseGrouping {
public:
    VerseGrouping() = delete;

    static std::string allVersesToOneLine(std::string_view gabc);
};

} // namespace neumora
