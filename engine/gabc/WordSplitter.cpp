/*
 * Hands out a GABC body's words one per call to next, scanning forward from start_. The next "("
 * and ")" are cached in open_ and close_, so each one is searched for only once.
 */
#include "gabc/WordSplitter.h"

#include "core/Utf.h"

namespace neumora {

size_t WordSplitter::find(char16_t c, size_t from, size_t& found) {
    bool& known = &found == &open_ ? openKnown_ : closeKnown_;
    // A cached npos is never below from, so a search that found nothing is not run again.
    if (!known || found < from) {
        found = body_.find(c, from);
        known = true;
    }
    return found;
}

bool WordSplitter::endsWordAt(size_t i) {
    const char16_t c = body_[i];
    if (c == u'\n') return true;
    if (i == 0 || body_[i - 1] != u')' || !isWhiteSpace(c)) return false;
    const size_t from = i + 1;
    constexpr size_t none = std::u16string_view::npos;
    const size_t close = find(u')', from, close_);
    return close == none || find(u'(', from, open_) < close;
}

std::optional<WordSplitter::Word> WordSplitter::next() {
    if (done_) return std::nullopt;
    const size_t n = body_.size();
    for (size_t i = start_; i < n; ++i) {
        if (!endsWordAt(i)) continue;
        Word word{body_.substr(start_, i - start_), start_};
        start_ = i + 1;
        return word;
    }
    done_ = true;
    // The last word runs to the body's end and is returned even when empty.
    return Word{body_.substr(start_), start_};
}

} // namespace neumora
