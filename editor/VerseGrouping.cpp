#include "VerseGrouping.h"

#include "EditorText.h"
#include "HeaderFilter.h"
#include "core/Ascii.h"

#include <algorithm>
#include <vector>

namespace neumora {

namespace {

constexpr size_t npos = std::string_view::npos;

// Length of a bar "(:)" or "(::)" at pos, 0 when there is none.
size_t barAt(std::string_view text, size_t pos) {
    if (text.substr(pos, 3) == "(:)") return 3;
    if (text.substr(pos, 4) == "(::)") return 4;
    return 0;
}

// Length of a note group at pos: "(", one or more characters other than ")",
// and ")"; 0 when there is none.
size_t noteGroupAt(std::string_view text, size_t pos) {
    if (pos >= text.size() || text[pos] != '(') return 0;
    const size_t close = text.find(')', pos + 1);
    return close == npos || close == pos + 1 ? 0 : close + 1 - pos;
}

// A stanza's number and bar, as in "2.(::)" or "3. (:)".
struct Marker {
    size_t begin;
    size_t end;
    std::string_view number; // the digits with their period
};

std::vector<Marker> findMarkers(std::string_view body) {
    std::vector<Marker> markers;
    size_t pos = 0;
    while (pos < body.size()) {
        if (!ascii::isDigit(body[pos])) {
            ++pos;
            continue;
        }
        // A match can only start where a run of digits starts: from inside the
        // run the same period, space and bar would have to follow.
        size_t digitsEnd = pos;
        while (digitsEnd < body.size() && ascii::isDigit(body[digitsEnd]))
            ++digitsEnd;
        if (digitsEnd < body.size() && body[digitsEnd] == '.') {
            const size_t barPos = EditorText::skipWhitespace(body, digitsEnd + 1);
            if (const size_t bar = barAt(body, barPos)) {
                markers.push_back({pos, barPos + bar, body.substr(pos, digitsEnd + 1 - pos)});
                pos = barPos + bar;
                continue;
            }
        }
        pos = digitsEnd;
    }
    return markers;
}

// Length of the closing Amen at pos: "A", a note group, "men.", a note group,
// optional whitespace and a bar; 0 when there is none.
size_t amenGroupAt(std::string_view text, size_t pos) {
    if (text.substr(pos, 1) != "A") return 0;
    size_t at = pos + 1;
    const size_t firstNotes = noteGroupAt(text, at);
    if (firstNotes == 0) return 0;
    at += firstNotes;
    if (text.substr(at, 4) != "men.") return 0;
    at += 4;
    const size_t secondNotes = noteGroupAt(text, at);
    if (secondNotes == 0) return 0;
    at = EditorText::skipWhitespace(text, at + secondNotes);
    const size_t bar = barAt(text, at);
    return bar == 0 ? 0 : at + bar - pos;
}

// Finds the Amen ending of a stanza: optional whitespace, a bar, whitespace,
// the Amen group and nothing but whitespace after it. Returns where the
// leftmost such ending starts (npos when there is none) and sets amen.
size_t findAmenEnding(std::string_view verse, std::string_view& amen) {
    size_t start = 0;
    while (start < verse.size()) {
        const size_t barPos = EditorText::skipWhitespace(verse, start);
        if (const size_t bar = barAt(verse, barPos)) {
            const size_t amenPos = EditorText::skipWhitespace(verse, barPos + bar);
            if (amenPos > barPos + bar) {
                if (const size_t length = amenGroupAt(verse, amenPos)) {
                    if (EditorText::skipWhitespace(verse, amenPos + length) == verse.size()) {
                        amen = verse.substr(amenPos, length);
                        return start;
                    }
                }
            }
        }
        // Every start inside the same run of whitespace reaches the same bar.
        start = barPos + 1;
    }
    return npos;
}

struct Syllable {
    std::string_view text;
    std::string_view notes; // with their parentheses
    bool wordFinal = false;
};

// The syllables of one word, left to right: text without parentheses directly
// followed by a note group. Anything else (a lone divider, notes without text,
// text after the last notes) is skipped.
void appendSyllables(std::string_view word, std::vector<Syllable>& syllables) {
    const size_t first = syllables.size();
    size_t pos = 0;
    while (pos < word.size()) {
        const size_t paren = word.find_first_of("()", pos);
        if (paren == npos) break;
        if (paren > pos && word[paren] == '(') {
            const size_t close = word.find(')', paren + 1);
            if (close == npos) break; // no later group can close either
            if (close > paren + 1) {
                syllables.push_back(
                    {word.substr(pos, paren - pos), word.substr(paren, close + 1 - paren)});
                pos = close + 1;
                continue;
            }
        }
        // Any start before this parenthesis meets the same one and fails too.
        pos = paren + 1;
    }
    if (syllables.size() > first) syllables.back().wordFinal = true;
}

std::vector<Syllable> syllablesOf(std::string_view verse) {
    verse = EditorText::trim(verse);
    std::vector<Syllable> syllables;
    size_t pos = 0;
    while (pos < verse.size()) {
        size_t end = pos;
        while (end < verse.size() && EditorText::whitespaceAt(verse, end) == 0)
            ++end;
        appendSyllables(verse.substr(pos, end - pos), syllables);
        pos = EditorText::skipWhitespace(verse, end);
    }
    return syllables;
}

// Removes a bar that ends the text, with the whitespace around it.
void removeClosingBar(std::string& text) {
    const std::string_view view = text;
    size_t end = view.size();
    while (const size_t length = EditorText::whitespaceBefore(view, end))
        end -= length;
    for (const std::string_view bar : {std::string_view("(::)"), std::string_view("(:)")}) {
        if (view.substr(0, end).ends_with(bar)) {
            end -= bar.size();
            while (const size_t length = EditorText::whitespaceBefore(view, end))
                end -= length;
            text.resize(end);
            return;
        }
    }
}

std::string headerAndBody(const std::vector<std::string_view>& header, std::string_view body) {
    std::string out;
    for (size_t i = 0; i < header.size(); ++i) {
        if (i > 0) out += '\n';
        out += header[i];
    }
    out += "\n%%\n";
    out += body;
    return out;
}

} // namespace

std::string VerseGrouping::allVersesToOneLine(std::string_view gabc) {
    const HeaderFilter::KeptLines kept = HeaderFilter::keptLines(gabc);
    std::string joined;
    for (size_t i = 0; i < kept.body.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += kept.body[i];
    }
    std::string_view body = EditorText::trim(joined);

    std::string_view clef;
    if (const size_t clefLength = EditorText::clefLength(body)) {
        clef = EditorText::trim(body.substr(0, clefLength));
        body.remove_prefix(clefLength);
    }
    const std::string clefPrefix = clef.empty() ? std::string() : std::string(clef) + ' ';

    const std::vector<Marker> markers = findMarkers(body);
    std::vector<std::string_view> verses;
    size_t partBegin = 0;
    for (size_t i = 0; i <= markers.size(); ++i) {
        const size_t partEnd = i < markers.size() ? markers[i].begin : body.size();
        const std::string_view part = body.substr(partBegin, partEnd - partBegin);
        if (!EditorText::trim(part).empty()) verses.push_back(part);
        if (i < markers.size()) partBegin = markers[i].end;
    }

    if (verses.size() <= 1) {
        std::string unmarked;
        size_t from = 0;
        for (const Marker& marker : markers) {
            unmarked += body.substr(from, marker.begin - from);
            from = marker.end;
        }
        unmarked += body.substr(from);
        return headerAndBody(kept.header, clefPrefix + std::string(EditorText::trim(unmarked)));
    }

    // The closing Amen is kept whole and put back after the grouped stanza;
    // its bar stays at the end of the last stanza in its place.
    std::string amen;
    std::string lastVerse(EditorText::trim(verses.back()));
    std::string_view amenGroup;
    if (const size_t start = findAmenEnding(lastVerse, amenGroup); start != npos) {
        amen = amenGroup;
        lastVerse = std::string(EditorText::trim(lastVerse.substr(0, start) + " (::)"));
    }
    verses.back() = lastVerse;

    std::vector<std::vector<Syllable>> syllables;
    size_t places = 0;
    for (const std::string_view verse : verses) {
        syllables.push_back(syllablesOf(verse));
        places = std::max(places, syllables.back().size());
    }

    // Stanzas 2 on carry their number on their first syllable. When the first
    // stanza has a number of its own, every stanza takes its own number.
    const bool firstIsNumbered =
        !markers.empty() && EditorText::trim(body.substr(0, markers[0].begin)).empty();
    const auto label = [&](size_t verse) -> std::string_view {
        if (!firstIsNumbered && verse == 0) return {};
        const size_t index = firstIsNumbered ? verse : verse - 1;
        return index < markers.size() ? markers[index].number : std::string_view();
    };

    std::string grouped;
    for (size_t place = 0; place < places; ++place) {
        const std::vector<Syllable>& first = syllables[0];
        const bool hasFirst = place < first.size();
        const bool wordFinal = hasFirst && first[place].wordFinal;
        size_t taken = 0;
        for (size_t verse = 0; verse < syllables.size(); ++verse) {
            if (place >= syllables[verse].size()) continue;
            if (taken > 0) grouped += '|';
            if (place == 0) {
                if (const std::string_view number = label(verse); !number.empty()) {
                    grouped += number;
                    grouped += ' ';
                }
            }
            grouped += syllables[verse][place].text;
            if (taken > 0) {
                // The word end is read from the stanza at the text's rank among
                // the texts taken; it is another stanza than the text's own
                // only when an earlier stanza has no syllable at this place.
                const std::vector<Syllable>& ranked = syllables[taken];
                if (place < ranked.size() ? ranked[place].wordFinal : wordFinal) grouped += ' ';
            }
            ++taken;
        }
        if (hasFirst) grouped += first[place].notes;
        if (wordFinal) grouped += ' ';
    }

    std::string result = clefPrefix + std::string(EditorText::trim(grouped));
    if (!amen.empty()) {
        removeClosingBar(result);
        result += " (::) ";
        result += amen;
    }
    return headerAndBody(kept.header, result);
}

} // namespace neumora
