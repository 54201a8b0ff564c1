#include "gabc/SyllableTextGroups.h"

#include <optional>

namespace neumora {

namespace {

constexpr size_t none = std::u16string::npos;
constexpr std::u16string_view altOpen = u"<alt>";
constexpr std::u16string_view altCloseTag = u"</alt>";
constexpr std::u16string_view bracketAltOpen = u"[alt:";

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

struct Match {
    size_t start = 0;      // of the group
    size_t innerStart = 0; // of its text
    size_t innerEnd = 0;
    size_t end = 0; // after the group
    bool aboveLines = false;
};

// Where each search first finds what it looks for, at or after every
// position of the text, so that trying a place costs no scan.
class Lookahead {
public:
    explicit Lookahead(const std::u16string& text)
        : bracketClose_(text.size() + 1, none), altClose_(text.size() + 1, none),
          lineBreak_(text.size() + 1, none) {
        for (size_t i = text.size(); i-- > 0;) {
            bracketClose_[i] = text[i] == u']' ? i : bracketClose_[i + 1];
            lineBreak_[i] = isLineBreak(text[i]) ? i : lineBreak_[i + 1];
            altClose_[i] =
                text.compare(i, altCloseTag.size(), altCloseTag) == 0 ? i : altClose_[i + 1];
        }
    }

    // The closing mark after `from`, when no line break comes first.
    size_t bracketClose(size_t from) const { return onSameLine(from, bracketClose_[from]); }
    size_t altClose(size_t from) const { return onSameLine(from, altClose_[from]); }

private:
    size_t onSameLine(size_t from, size_t close) const {
        return close != none && lineBreak_[from] >= close ? close : none;
    }

    std::vector<size_t> bracketClose_, altClose_, lineBreak_;
};

std::optional<Match> findLeftmost(const std::u16string& text) {
    const Lookahead ahead(text);
    for (size_t p = 0; p < text.size(); ++p) {
        if (text.compare(p, altOpen.size(), altOpen) == 0) {
            const size_t inner = p + altOpen.size();
            const size_t close = ahead.altClose(inner);
            if (close != none) return Match{p, inner, close, close + altCloseTag.size(), true};
        }
        if (text[p] != u'[') continue;
        if (text.compare(p, bracketAltOpen.size(), bracketAltOpen) == 0) {
            const size_t inner = p + bracketAltOpen.size();
            const size_t close = ahead.bracketClose(inner);
            if (close != none) return Match{p, inner, close, close + 1, true};
        }
        const size_t close = ahead.bracketClose(p + 1);
        if (close != none) return Match{p, p + 1, close, close + 1, false};
    }
    return std::nullopt;
}

} // namespace

SyllableTextGroups SyllableTextGroups::take(std::u16string_view text) {
    SyllableTextGroups result;
    result.rest = std::u16string(text);
    // Where each character of what is left stood in the text as written.
    std::vector<int> written(text.size());
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<int>(i);

    while (auto match = findLeftmost(result.rest)) {
        Group group;
        group.aboveLines = match->aboveLines;
        group.text = result.rest.substr(match->innerStart, match->innerEnd - match->innerStart);
        group.position = written[match->start] + static_cast<int>(match->innerStart - match->start);
        result.groups.push_back(std::move(group));
        result.rest.erase(match->start, match->end - match->start);
        written.erase(written.begin() + static_cast<std::ptrdiff_t>(match->start),
                      written.begin() + static_cast<std::ptrdiff_t>(match->end));
    }
    return result;
}

} // namespace neumora
