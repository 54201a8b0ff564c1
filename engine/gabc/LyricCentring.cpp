/*
 * Handles brace centring for lyrics: takeBraces strips the first brace pair from a lyric's written
 * text and records the enclosed range, and inDisplayedText maps that range through the lyric's
 * spans into positions of its displayed text.
 */
#include "gabc/LyricCentring.h"

#include "drawing/TextElement.h"
#include "gabc/GabcSyllable.h"

namespace neumora {

LyricCentring LyricCentring::takeBraces(std::u16string& text) {
    constexpr size_t none = std::u16string::npos;
    size_t open = none;
    size_t close = none;
    size_t i = 0;
    while (i < text.size()) {
        const size_t blockEnd = GabcSyllable::verbatimBlockEnd(text, i);
        if (blockEnd != none) {
            i = blockEnd;
            continue;
        }
        // Only the first of each brace counts, so in "a}b{c}" the "}" at 1 comes before the "{" at
        // 3 and no centring is made.
        if (text[i] == u'{' && open == none) open = i;
        if (text[i] == u'}' && close == none) close = i;
        ++i;
    }

    LyricCentring centring;
    if (open == none || close == none || close < open) return centring;
    // For "f{i}re": open 1, close 3, so start 1 and length 1, leaving "fire"; "{}" gives a set
    // centring of length 0.
    centring.start = static_cast<int>(open);
    centring.length = static_cast<int>(close - open - 1);
    // The close is erased first so that open's index still holds for the second erase.
    text.erase(close, 1);
    text.erase(open, 1);
    return centring;
}

// plain counts displayed units before each span, and span.index is where that span began in the
// written text. For spans "ab" at 3 and "cd" at 11, start 4 with length 8 gives displayed start 1
// and end 12-11+2=3, so length 2.
LyricCentring LyricCentring::inDisplayedText(const TextElement& lyric) const {
    if (!isSet()) return *this;
    const int end = start + length;
    int displayedStart = -1;
    int displayedEnd = -1;
    int plain = 0; // where the run begins in the displayed text
    for (const TextSpan& span : lyric.spans) {
        const int size = static_cast<int>(span.text.size());
        // A run contains both of its ends, so a position between two runs
        // goes to the first.
        if (displayedStart < 0 && span.index <= start && start <= span.index + size)
            displayedStart = start - span.index + plain;
        if (displayedEnd < 0 && span.index <= end && end <= span.index + size)
            displayedEnd = end - span.index + plain;
        plain += size;
    }
    // A start outside every span is returned unchanged, still counted in written positions.
    if (displayedStart < 0) return *this;
    // An end outside every span stretches the centring to the end of the displayed text.
    if (displayedEnd < 0) displayedEnd = static_cast<int>(lyric.text.size());

    LyricCentring displayed;
    displayed.start = displayedStart;
    displayed.length = displayedEnd - displayedStart;
    return displayed;
}

} // namespace neumora
