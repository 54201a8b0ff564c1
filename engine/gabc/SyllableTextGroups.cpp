#include "gabc/SyllableTextGroups.h"

#include <string_view>
#include <vector>

namespace neumora {

namespace {

constexpr size_t none = std::u16string::npos;
constexpr std::u16string_view altOpen = u"<alt>";
constexpr std::u16string_view altCloseTag = u"</alt>";
constexpr std::u16string_view bracketAltOpen = u"[alt:";

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// What is left of the text while the groups are taken, with where each of
// its characters stood as written. Taking a group only shortens the text at
// the place the search has reached, so the text is copied in as the search
// needs it and a group is cut from the end of the copy: the search never
// starts again from the beginning, and no removal moves the rest of the text.
class Remainder {
public:
    explicit Remainder(std::u16string_view text) : text_(text) {}

    // Copies the text in until the remainder holds `size` characters, or
    // all of it. False when it holds fewer.
    bool reach(size_t size) {
        while (left_.size() < size && next_ < text_.size()) {
            left_.push_back(text_[next_]);
            written_.push_back(static_cast<int>(next_++));
        }
        return left_.size() >= size;
    }
    bool startsWith(size_t p, std::u16string_view what) {
        return reach(p + what.size()) && std::u16string_view(left_).substr(p, what.size()) == what;
    }
    // The closing mark at or after `from`, when no line break comes first.
    size_t find(size_t from, std::u16string_view close) {
        for (size_t p = from; reach(p + 1); ++p) {
            if (isLineBreak(left_[p])) return none;
            if (left_[p] == close.front() && startsWith(p, close)) return p;
        }
        return none;
    }
    // Where the character at p stood as written (the text's length past the end).
    int writtenAt(size_t p) { return reach(p + 1) ? written_[p] : static_cast<int>(text_.size()); }
    char16_t at(size_t p) { return reach(p + 1) ? left_[p] : 0; }
    std::u16string_view view(size_t from, size_t to) const {
        return std::u16string_view(left_).substr(from, to - from);
    }
    void erase(size_t from, size_t to) {
        left_.erase(from, to - from);
        written_.erase(written_.begin() + static_cast<std::ptrdiff_t>(from),
                       written_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    std::u16string take() {
        reach(static_cast<size_t>(-1));
        return std::move(left_);
    }

private:
    std::u16string_view text_;
    size_t next_ = 0; // the first character of the text not copied in yet
    std::u16string left_;
    std::vector<int> written_;
};

// A search for a closing mark that found none: no such mark stands between
// the two places as written (the second a line break or the text's end).
// Taking groups only removes characters, so the answer holds for every later
// search that starts between them, until a removal joins two pieces into a
// new mark.
struct NoClose {
    int from = 1;
    int to = 0;
    bool covers(int written) const { return written >= from && written <= to; }
};

} // namespace

SyllableTextGroups SyllableTextGroups::take(std::u16string_view text) {
    SyllableTextGroups result;
    Remainder rest(text);
    NoClose noAltClose, noBracketClose;

    // The closing mark at or after `from`, on the same line; `known` keeps
    // what a search that found none has crossed.
    auto findClose = [&](size_t from, std::u16string_view close, NoClose& known) {
        const int writtenFrom = rest.writtenAt(from);
        if (known.covers(writtenFrom)) return none;
        const size_t found = rest.find(from, close);
        if (found == none) {
            size_t end = from;
            while (rest.reach(end + 1) && !isLineBreak(rest.at(end)))
                ++end;
            known = NoClose{writtenFrom, rest.writtenAt(end)};
        }
        return found;
    };

    // Takes the leftmost group again and again: a place before the last
    // group taken held no group then, and can hold one now only where the
    // removal joined two pieces (an opening mark, at most its length back),
    // or when the join made a new closing tag for an opening tag further
    // back on that line, which then is searched again from the line's start.
    size_t p = 0;
    while (rest.reach(p + 1)) {
        size_t start = p, innerStart = 0, innerEnd = none, end = 0;
        bool aboveLines = false;
        if (rest.startsWith(p, altOpen)) {
            innerStart = p + altOpen.size();
            innerEnd = findClose(innerStart, altCloseTag, noAltClose);
            end = innerEnd + altCloseTag.size();
            aboveLines = true;
        }
        if (innerEnd == none && rest.at(p) == u'[') {
            if (rest.startsWith(p, bracketAltOpen)) {
                innerStart = p + bracketAltOpen.size();
                innerEnd = findClose(innerStart, u"]", noBracketClose);
                aboveLines = true;
            }
            if (innerEnd == none) {
                innerStart = p + 1;
                innerEnd = findClose(innerStart, u"]", noBracketClose);
                aboveLines = false;
            }
            end = innerEnd + 1;
        }
        if (innerEnd == none) {
            ++p;
            continue;
        }

        Group group;
        group.aboveLines = aboveLines;
        group.text = std::u16string(rest.view(innerStart, innerEnd));
        group.position = rest.writtenAt(start) + static_cast<int>(innerStart - start);
        result.groups.push_back(std::move(group));
        rest.erase(start, end);

        p = start >= altOpen.size() ? start - altOpen.size() : 0;
        bool newCloseTag = false;
        for (size_t k = p; k < start && !newCloseTag; ++k)
            newCloseTag = rest.startsWith(k, altCloseTag);
        if (newCloseTag) {
            while (p > 0 && !isLineBreak(rest.at(p - 1)))
                --p;
            noAltClose = NoClose{};
        }
    }
    result.rest = rest.take();
    return result;
}

} // namespace neumora
