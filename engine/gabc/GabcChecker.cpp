#include "gabc/GabcChecker.h"

#include "core/Ascii.h"
#include "core/Utf.h"
#include "gabc/GabcProblems.h"

#include <algorithm>
#include <vector>

namespace neumora {

namespace {

constexpr size_t none = std::u16string_view::npos;
constexpr size_t maxTagLength = 200;

struct Line {
    size_t begin; // first unit of the line, blanks included
    size_t end;   // its "\n", or the text's end
};

std::vector<Line> splitLines(std::u16string_view text) {
    std::vector<Line> lines;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(u'\n', begin);
        lines.push_back({begin, end == none ? text.size() : end});
        if (end == none) return lines;
        begin = end + 1;
    }
}

// Where the trimmed line starts, and the trimmed line itself.
std::u16string_view trimmed(std::u16string_view text, const Line& line, size_t& at) {
    const std::u16string_view raw = text.substr(line.begin, line.end - line.begin);
    const std::u16string_view trim = trimWhiteSpace(raw);
    at = line.begin + (trim.empty() ? 0 : static_cast<size_t>(trim.data() - raw.data()));
    return trim;
}

int asInt(size_t value) {
    return static_cast<int>(value);
}

std::string quoted(std::u16string_view text) {
    return "«" + toUtf8(text) + "»";
}

// The markup the reader styles or takes as GABC's own marks; any other
// tag-like text stays in the lyric as written.
bool isKnownTag(std::u16string_view name) {
    static constexpr std::u16string_view names[] = {u"b",    u"c",  u"i",    u"u",  u"v",
                                                    u"ul",   u"sc", u"font", u"e",  u"eu",
                                                    u"nlba", u"sp", u"alt",  u"pr", u"clear"};
    const std::u16string lower = ascii::lowered(name);
    for (std::u16string_view known : names)
        if (lower == known) return true;
    return false;
}

// The body of a GABC text, read for its structure only.
class BodyCheck {
public:
    BodyCheck(std::u16string_view text, size_t begin, const std::vector<size_t>& skippedLines,
              GabcProblems& problems)
        : text_(text), pos_(begin), skipped_(skippedLines), problems_(problems) {}

    void run() {
        while (pos_ < text_.size()) {
            if (skipLine()) continue;
            const char16_t c = text_[pos_];
            if (openGroup_ != none)
                inGroup(c);
            else
                inText(c);
        }
        if (openGroup_ != none) unclosedGroup(text_.size());
        for (const OpenTag& tag : tags_)
            problems_.add(asInt(tag.position), asInt(tag.length),
                          "Tag " + quoted(text_.substr(tag.position, tag.length)) + " non chiuso");
    }

private:
    struct OpenTag {
        std::u16string name;
        size_t position;
        size_t length;
    };

    // The extra "%%" lines the editor drops from the body.
    bool skipLine() {
        while (nextSkipped_ < skipped_.size() && skipped_[nextSkipped_] < pos_)
            ++nextSkipped_;
        if (nextSkipped_ == skipped_.size() || skipped_[nextSkipped_] != pos_) return false;
        const size_t end = text_.find(u'\n', pos_);
        pos_ = end == none ? text_.size() : end + 1;
        return true;
    }

    void inText(char16_t c) {
        if (c == u'(') {
            openGroup_ = pos_++;
            if (!sawGroup_) checkClef();
            sawGroup_ = true;
        } else if (c == u')') {
            problems_.add(asInt(pos_), 1, "«)» senza «(» di apertura");
            ++pos_;
        } else if (c == u'<') {
            tag();
        } else {
            ++pos_;
        }
    }

    void inGroup(char16_t c) {
        if (c == u')') {
            openGroup_ = none;
        } else if (c == u'(') {
            // The notes before it were never closed; what follows is read as
            // a new group, as the user most likely meant. The problem spans
            // this "(" too: the reader finds it among the notes.
            unclosedGroup(pos_ + 1);
            openGroup_ = pos_;
        }
        ++pos_;
    }

    void unclosedGroup(size_t until) {
        problems_.add(asInt(openGroup_), asInt(until - openGroup_), "«(» senza «)» di chiusura");
        openGroup_ = none;
    }

    // The first notes of the chant: a clef, or the reader assumes c4.
    void checkClef() {
        size_t at = pos_;
        while (at < text_.size() && isWhiteSpace(text_[at]))
            ++at;
        const auto c = [&](size_t i) { return i < text_.size() ? text_[i] : u'\0'; };
        size_t digit = at + 1;
        if (c(at) == u'c' && c(at + 1) == u'b') digit = at + 2;
        const bool clef = (c(at) == u'c' || c(at) == u'f') && c(digit) >= u'1' && c(digit) <= u'4';
        if (!clef)
            problems_.add(asInt(pos_ - 1), 1,
                          "Manca la chiave all'inizio (ad es. «(c4)»): si usa do in quarta linea");
    }

    // A markup tag at "<": "<name attributes>" or "</name>", on one line.
    void tag() {
        const size_t start = pos_;
        size_t j = start + 1;
        const bool closing = j < text_.size() && text_[j] == u'/';
        if (closing) ++j;
        const size_t nameStart = j;
        while (j < text_.size() && ascii::isLetter(text_[j]))
            ++j;
        const std::u16string_view name = text_.substr(nameStart, j - nameStart);
        // A tag is short: looking further would make a long run of "<" slow.
        const size_t end =
            text_.substr(0, std::min(text_.size(), j + maxTagLength)).find_first_of(u">\n(", j);
        if (name.empty() || end == none || text_[end] != u'>') {
            ++pos_; // a "<" of the lyric itself
            return;
        }
        const size_t length = end + 1 - start;
        pos_ = end + 1;
        if (!isKnownTag(name)) {
            problems_.add(asInt(start), asInt(length),
                          "Tag sconosciuto " + quoted(text_.substr(start, length)) +
                              ": resta nel testo");
            return;
        }
        const std::u16string lower = ascii::lowered(name);
        if (!closing) {
            // "<clear>" stands alone: it clears the texts above, nothing to close.
            if (lower == u"clear") return;
            if (lower == u"v") {
                // Verbatim text: nothing in it is read as GABC.
                const size_t close = text_.find(u"</v>", pos_);
                if (close != none) {
                    pos_ = close + 4;
                    return;
                }
            }
            tags_.push_back({lower, start, length});
            return;
        }
        for (size_t k = tags_.size(); k-- > 0;) {
            if (tags_[k].name != lower) continue;
            tags_.erase(tags_.begin() + static_cast<std::ptrdiff_t>(k));
            return;
        }
        problems_.add(asInt(start), asInt(length),
                      "Tag " + quoted(text_.substr(start, length)) + " senza apertura");
    }

    std::u16string_view text_;
    size_t pos_;
    const std::vector<size_t>& skipped_;
    GabcProblems& problems_;
    size_t nextSkipped_ = 0;
    size_t openGroup_ = none;
    bool sawGroup_ = false;
    std::vector<OpenTag> tags_;
};

} // namespace

void GabcChecker::check(std::u16string_view text, GabcProblems& problems) {
    const std::vector<Line> lines = splitLines(text);
    size_t separator = none;
    for (size_t i = 0; i < lines.size() && separator == none; ++i) {
        size_t at = 0;
        if (trimmed(text, lines[i], at) == u"%%") separator = i;
    }

    if (separator == none) {
        if (trimWhiteSpace(text).empty()) return;
        // Point at the first line with notes: that is where the chant was
        // meant to begin.
        size_t at = 0;
        for (const Line& line : lines) {
            if (text.substr(line.begin, line.end - line.begin).find(u'(') == none) continue;
            trimmed(text, line, at);
            break;
        }
        problems.add(asInt(at), 0,
                     "Manca la riga «%%» tra intestazione e canto: nulla da disegnare");
        return;
    }

    // A value may go on over several lines until one ends with ";".
    bool continued = false;
    for (size_t i = 0; i < separator; ++i) {
        size_t at = 0;
        const std::u16string_view line = trimmed(text, lines[i], at);
        if (line.empty() || line.front() == u'%') continue;
        const bool named = line.find(u':') != none;
        if (!named && !continued)
            problems.add(asInt(at), asInt(line.size()),
                         "Riga d'intestazione senza «:» (si scrive nome: valore;)");
        continued = (named || continued) && line.back() != u';';
    }

    std::vector<size_t> skippedLines;
    for (size_t i = separator + 1; i < lines.size(); ++i) {
        size_t at = 0;
        if (trimmed(text, lines[i], at) == u"%%") skippedLines.push_back(lines[i].begin);
    }
    const size_t bodyBegin =
        separator + 1 < lines.size() ? lines[separator + 1].begin : text.size();
    BodyCheck(text, bodyBegin, skippedLines, problems).run();
}

} // namespace neumora
