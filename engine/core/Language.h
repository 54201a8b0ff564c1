#pragma once

#include <string>

namespace neumora {

// Where a syllable's centring vowel lies: found, its start and its length
// (start and length -1 when nothing was found). Positions are UTF-16 units.
struct VowelSegment {
    bool found = false;
    int startIndex = -1;
    int length = -1;
};

// A language's lyric rules. Stateless and shared by every context and lyric.
class Language {
public:
    explicit Language(std::string name, bool centerNeume = false)
        : name(std::move(name)), centerNeume(centerNeume) {}
    virtual ~Language() = default;

    const std::string name;
    // When set, a notation centres its whole width over a wide vowel segment.
    const bool centerNeume;

    // Searches text from startIndex on; positions count from the text's start.
    virtual VowelSegment findVowelSegment(const std::u16string& text, int startIndex) const = 0;

    // The table of languages by lower-case key ("latin"); nullptr when unknown.
    static const Language* find(const std::string& key);
};

} // namespace neumora
