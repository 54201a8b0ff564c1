/*
 * Cuts a GABC word into syllables, each being lyric text up to a "(" and then notation data up to
 * ")". It treats "<v>...</v>" blocks as opaque, so parentheses inside them stay text. It also
 * turns tildes in lyric text into blanks, except inside "<sp>...</sp>".
 */
#include "gabc/GabcSyllable.h"

#include "core/Utf.h"

namespace neumora {

namespace {

constexpr std::u16string_view verbatimOpen = u"<v>";
constexpr std::u16string_view verbatimClose = u"</v>";
constexpr std::u16string_view specialOpen = u"<sp>";
constexpr std::u16string_view specialClose = u"</sp>";

} // namespace

// For "<v>a(b</v>c" with at 0, the close is found at 6 and the result is 10, the position of "c".
size_t GabcSyllable::verbatimBlockEnd(std::u16string_view text, size_t at) {
    if (text.substr(at, verbatimOpen.size()) != verbatimOpen) return std::u16string_view::npos;
    const size_t close = text.find(verbatimClose, at + verbatimOpen.size());
    if (close == std::u16string_view::npos) return close;
    return close + verbatimClose.size();
}

// For "Ky(f) ri(g)" this gives "Ky" with data "f" at offset 0, then "ri" with data "g" at offset
// 6.
std::vector<GabcSyllable> GabcSyllable::split(std::u16string_view word) {
    std::vector<GabcSyllable> syllables;
    const size_t n = word.size();
    size_t pos = 0;
    while (true) {
        while (pos < n && isWhiteSpace(word[pos]))
            ++pos;
        if (pos >= n) break;

        GabcSyllable syllable;
        syllable.offset = static_cast<int>(pos);
        size_t i = pos;
        while (i < n && word[i] != u'(') {
            const size_t blockEnd = verbatimBlockEnd(word, i);
            // An unclosed "<v>" yields npos here, so the scan moves one unit on and a later "("
            // still ends the text.
            i = blockEnd != std::u16string_view::npos ? blockEnd : i + 1;
        }
        syllable.rawText = std::u16string(word.substr(pos, i - pos));
        if (i < n) {
            const size_t dataStart = i + 1;
            size_t close = word.find(u')', dataStart);
            // A missing ")" lets the data run to the end of the word.
            if (close == std::u16string_view::npos) close = n;
            syllable.notationData = std::u16string(word.substr(dataStart, close - dataStart));
            // Steps past the ")", so text after it up to the next "(" starts the next syllable.
            i = close < n ? close + 1 : n;
        }
        syllables.push_back(std::move(syllable));
        pos = i;
    }
    return syllables;
}

// For "a~b<sp>~</sp>" the result is "a b<sp>~</sp>". An unclosed "<sp>" protects nothing, since
// only its "<" is stepped over.
std::u16string GabcSyllable::replaceTildes(std::u16string_view rawText) {
    std::u16string text(rawText);
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, specialOpen.size(), specialOpen) == 0) {
            const size_t close = text.find(specialClose, i + specialOpen.size());
            if (close != std::u16string::npos) {
                i = close + specialClose.size();
                continue;
            }
        }
        if (text[i] == u'~') text[i] = u' ';
        ++i;
    }
    return text;
}

} // namespace neumora
