#include "gabc/LeadingTextWords.h"

#include "core/Utf.h"
#include "gabc/GabcSyllable.h"

#include <string>

namespace neumora {

namespace {

constexpr size_t none = std::u16string_view::npos;

// Letters of the sung text: Latin letters with their accented forms.
bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

// The end of the block that opens at `at` with `open` and closes with
// `close`, or npos when none opens there; an unclosed block runs to the end.
size_t blockEnd(std::u16string_view text, size_t at, std::u16string_view open,
                std::u16string_view close) {
    if (text.substr(at, open.size()) != open) return none;
    const size_t found = text.find(close, at + open.size());
    return found == none ? text.size() : found + close.size();
}

struct Candidate {
    size_t next; // where the next place would begin
    int lettersBefore;
};

} // namespace

std::vector<size_t> LeadingTextWords::cuts(std::u16string_view word) {
    size_t start = 0;
    while (start < word.size() && isWhiteSpace(word[start]))
        ++start;
    // The first syllable's text, as the syllables are cut.
    size_t end = start;
    while (end < word.size() && word[end] != u'(') {
        const size_t verbatim = GabcSyllable::verbatimBlockEnd(word, end);
        end = verbatim != none ? verbatim : end + 1;
    }
    if (end >= word.size()) return {};
    // Empty parentheses already make the whole text one place without notes.
    const size_t close = word.find(u')', end);
    if (trimWhiteSpace(word.substr(end + 1, close == none ? none : close - end - 1)).empty())
        return {};
    const std::u16string_view text = word.substr(0, end);
    if (text.find(u'|') != none) return {};

    std::vector<Candidate> candidates;
    std::vector<std::u16string> openTags;
    int letters = 0;
    int wordLetters = 0;
    bool elided = false;
    for (size_t i = start; i < text.size();) {
        const char16_t c = text[i];
        // Signs and verbatim blocks are no letters of a word; bracketed and
        // braced texts are never cut.
        size_t skip = blockEnd(text, i, u"<sp>", u"</sp>");
        if (skip == none) skip = blockEnd(text, i, u"<v>", u"</v>");
        if (skip == none) skip = blockEnd(text, i, u"<alt>", u"</alt>");
        if (skip == none) skip = blockEnd(text, i, u"[", u"]");
        if (skip == none) skip = blockEnd(text, i, u"{", u"}");
        if (skip != none) {
            i = skip;
            continue;
        }
        if (c == u'<') {
            const size_t close = text.find(u'>', i);
            if (close == none) break;
            std::u16string_view tag = text.substr(i + 1, close - i - 1);
            if (!tag.empty() && tag.back() == u'/') {
                // a tag that closes itself
            } else if (!tag.empty() && tag.front() == u'/') {
                tag.remove_prefix(1);
                for (size_t k = openTags.size(); k > 0; --k)
                    if (openTags[k - 1] == tag) {
                        openTags.erase(openTags.begin() + static_cast<std::ptrdiff_t>(k - 1));
                        break;
                    }
            } else if (tag != u"br") {
                if (tag == u"e") elided = true;
                openTags.emplace_back(tag.substr(0, tag.find(u' ')));
            }
            i = close + 1;
            continue;
        }
        if (isWhiteSpace(c)) {
            size_t next = i;
            while (next < text.size() && isWhiteSpace(text[next]))
                ++next;
            if (openTags.empty() && wordLetters >= 2 && !elided) {
                candidates.push_back({next, letters});
                wordLetters = 0;
            }
            i = next;
            continue;
        }
        if (isLetter(c)) {
            ++letters;
            ++wordLetters;
        }
        ++i;
    }

    // What follows the last cut must still be a word: trailing punctuation
    // stays with the word before it.
    std::vector<size_t> result;
    for (const Candidate& candidate : candidates)
        if (letters > candidate.lettersBefore) result.push_back(candidate.next);
    return result;
}

} // namespace neumora
