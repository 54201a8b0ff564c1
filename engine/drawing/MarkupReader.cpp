/*
 * Turns one syllable's markup into plain text and a list of styled TextSpans. read collapses white
 * space and then walks the string, and constructAt picks a handler by the current character. Each
 * handler returns the index just past its construct, or noMatch so the walk moves on by one
 * character and leaves that character in the pending plain run. Before adding its own span, a
 * handler closes that run with closeCurrentRun. Open tags and symbols form a stack of groups,
 * whose merged properties are cached until the stack changes. Groups opened by tags can carry on
 * into the next syllable through openBefore_ and openAfter_.
 */
#include "drawing/MarkupReader.h"

#include "core/Ascii.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/TextGlyphs.h"
#include "drawing/VerbatimText.h"

namespace neumora {

namespace {

// Whether s holds the lower-case ASCII literal at i, letters in either case.
bool matchesAt(std::u16string_view s, size_t i, std::string_view literal) {
    // The first test keeps the subtraction from wrapping. For example, with size 5, i 3 and
    // "<br>", 2 < 4 gives false. Only characters from s are lowered, so the literal must already
    // be lower case.
    if (i > s.size() || s.size() - i < literal.size()) return false;
    for (size_t k = 0; k < literal.size(); ++k)
        if (ascii::toLower(s[i + k]) != static_cast<char16_t>(literal[k])) return false;
    return true;
}

// Returns npos when no match starts at or after from.
size_t findIgnoreCase(std::u16string_view s, size_t from, std::string_view literal) {
    for (size_t i = from; i + literal.size() <= s.size(); ++i)
        if (matchesAt(s, i, literal)) return i;
    return std::u16string_view::npos;
}

// Equal lengths together with a match at index 0 mean the whole word matches.
bool equalsIgnoreCase(std::u16string_view word, std::string_view lowerLiteral) {
    return word.size() == lowerLiteral.size() && matchesAt(word, 0, lowerLiteral);
}

// Each unit is narrowed to a char. It is called with a name that has already matched the ASCII tag
// list.
std::string asciiString(std::u16string_view letters) {
    std::string out;
    out.reserve(letters.size());
    for (char16_t c : letters)
        out += static_cast<char>(c);
    return out;
}

// An attribute value goes into a style declaration, so it must not be able
// to end that declaration and start others of its own.
bool isSafeCssValue(std::u16string_view value) {
    for (char16_t c : value)
        if (c == u';' || c == u'{' || c == u'}' || c == u'\\') return false;
    return true;
}

// These are the letters that specialSign turns into the antiphon, response and versicle signs.
bool isSignLetter(char16_t c) {
    char16_t l = ascii::toLower(c);
    return l == u'a' || l == u'r' || l == u'v';
}

// Used for single vowels inside "<sp>". The lower- and upper-case æ and œ are listed separately.
bool isSingleVowel(char16_t c) {
    switch (ascii::toLower(c)) {
    case u'a':
    case u'e':
    case u'i':
    case u'o':
    case u'u':
    case u'y':
    case u'æ':
    case u'Æ':
    case u'œ':
    case u'Œ':
        return true;
    default:
        return false;
    }
}

// Each run of white space becomes one space, for example "a \t b" becomes "a b". All span indexes
// count into this collapsed string, not the markup as written.
std::u16string collapseWhiteSpace(std::u16string_view markup) {
    std::u16string out;
    out.reserve(markup.size());
    bool inSpace = false;
    for (char16_t c : markup) {
        if (isWhiteSpace(c)) {
            if (!inSpace) out += u' ';
            inSpace = true;
        } else {
            out += c;
            inSpace = false;
        }
    }
    return out;
}

constexpr char16_t versicle = u'\u2123';
constexpr char16_t response = u'\u211F';
constexpr char16_t dagger = u'\u2020';
constexpr char16_t antiphon = u'\u023A';

} // namespace

MarkupReader::MarkupReader(const ChantContext& ctxt, bool keepEmptySpans)
    : ctxt_(ctxt), keepEmptySpans_(keepEmptySpans) {}

// Every member of per-call state is reset here, so one reader can read many syllables in turn.
void MarkupReader::read(std::u16string_view markup, std::u16string& text,
                        std::vector<TextSpan>& spans) {
    s_ = collapseWhiteSpace(markup);
    text.clear();
    spans.clear();
    text_ = &text;
    spans_ = &spans;
    groups_.clear();
    // Groups carried over from the previous syllable reopen with their dictionary style only, as
    // their tag attributes are not kept.
    if (openBefore_)
        for (const std::string& name : *openBefore_)
            groups_.push_back(makeGroup(name, 0, {}));
    mergedValid_ = false;
    runStart_ = 0;
    pendingBreaks_ = 0;
    asteriskGroupOpen_ = false;
    // Resetting verbatimSearchFrom_ clears the cached "<v>" search, which referred to the previous
    // string.
    verbatimSearchFrom_ = noMatch;

    // A lone sign is a directive of its own, not markup; the plain text stays
    // empty so that nothing centres on it as on a vowel.
    if (s_.size() == 1 && (s_[0] == u'*' || s_[0] == u'+' || s_[0] == dagger)) {
        TextSpan span;
        span.text = ctxt_.specialCharText(s_[0]);
        if (s_[0] == u'*') span.properties = ctxt_.asteriskProperties;
        if (s_[0] == u'+') span.properties = ctxt_.plusProperties;
        spans.push_back(std::move(span));
        // With nothing read, the open groups pass through to the next syllable unchanged.
        if (openAfter_) *openAfter_ = openBefore_ ? *openBefore_ : std::vector<std::string>{};
        return;
    }

    const size_t n = s_.size();
    size_t i = 0;
    // When a construct matches, runStart_ jumps past it, so its markup never reaches a run.
    while (i < n) {
        size_t end = constructAt(i);
        if (end == noMatch) {
            ++i;
        } else {
            i = end;
            runStart_ = end;
        }
    }
    // Plain text left after the last construct becomes the final run.
    if (runStart_ < n) addRun(s_.substr(runStart_), static_cast<int>(runStart_));
    // Groups still open end with the text; a tag's group may go on in the
    // next syllable.
    if (openAfter_) {
        openAfter_->clear();
        // Only tag groups, whose symbol is 0, continue into the next syllable, so an open "<i>"
        // continues and an open "_" does not.
        for (const Group& group : groups_)
            if (group.symbol == 0) openAfter_->push_back(group.name);
    }
}

size_t MarkupReader::constructAt(size_t i) {
    size_t end = noMatch;
    switch (s_[i]) {
    // "<v>" is also in readTag's list of names, so verbatim must be tried before tag, or its
    // content would be parsed as markup.
    case u'<':
        if ((end = lineBreak(i)) != noMatch) return end;
        if ((end = verbatim(i)) != noMatch) return end;
        if ((end = spConstruct(i)) != noMatch) return end;
        return tag(i);
    case u'*':
        if ((end = loneAsterisk(i)) != noMatch) return end;
        return markupSymbol(i);
    case u'+':
        return plus(i);
    case u'a':
    case u'A':
    case u'r':
    case u'R':
    case u'v':
    case u'V':
        return signWithSlashDot(i);
    case versicle:
    case response:
        return versicleOrResponse(i);
    case u'_':
    case u'^':
    case u'%':
        return markupSymbol(i);
    default:
        return noMatch;
    }
}

// Accepts "<br>" and "<br/>" in any letter case.
size_t MarkupReader::lineBreak(size_t i) {
    size_t end;
    if (matchesAt(s_, i, "<br>"))
        end = i + 4;
    else if (matchesAt(s_, i, "<br/>"))
        end = i + 5;
    else
        return noMatch;
    // Only a run with text is closed here, even for a lyric that keeps empty
    // runs: the break belongs to the next run made.
    if (i > runStart_) closeCurrentRun(i);
    // Breaks add up until a span takes them, so "a<br><br>b" gives the span "b" a newLine of 2.
    ++pendingBreaks_;
    return end;
}

size_t MarkupReader::verbatim(size_t i) {
    if (!matchesAt(s_, i, "<v>")) return noMatch;
    closeCurrentRun(i);
    const size_t contentStart = i + 3;
    size_t close = findIgnoreCase(s_, contentStart, "</v>");
    // A "<v>" with no "</v>" runs to the end of the string.
    const size_t contentEnd = close == std::u16string::npos ? s_.size() : close;
    const size_t end = close == std::u16string::npos ? s_.size() : close + 4;

    // The first piece points at the "<v>" itself, so that editing the tag's
    // content finds the tag; the later pieces point at their own text.
    bool first = true;
    const std::u16string_view content =
        std::u16string_view(s_).substr(contentStart, contentEnd - contentStart);
    for (VerbatimText::Piece& piece : VerbatimText::read(ctxt_, content)) {
        const size_t before = spans_->size();
        const size_t position = first ? i : contentStart + piece.position;
        addRun(std::move(piece.text), static_cast<int>(position), &piece.properties);
        // Pieces that add no span, such as empty ones when empty spans are dropped, leave first
        // set, so the tag's position goes to the first span actually made.
        if (spans_->size() != before) first = false;
    }
    return end;
}

// A star is lone when the next non-space character is another star, when no later star exists, or
// when the next star comes after a "<v>".
size_t MarkupReader::loneAsterisk(size_t i) {
    const size_t n = s_.size();
    size_t next = i + 1;
    while (next < n && s_[next] == u' ')
        ++next;
    bool lone = next < n && s_[next] == u'*';
    if (!lone) {
        // No partner before the end, or the partner hides in verbatim text.
        size_t star = s_.find(u'*', i + 1);
        size_t verbatimStart = nextVerbatimStart(i + 1);
        lone = star == std::u16string::npos || (verbatimStart != noMatch && verbatimStart < star);
    }
    if (!lone) return noMatch;
    closeCurrentRun(i);
    // A lone star closes an open asterisk group rather than drawing a sign. Either way, only this
    // one character is used.
    if (!groups_.empty() && groups_.back().symbol == u'*') {
        groups_.pop_back();
        mergedValid_ = false;
    } else {
        addRun(ctxt_.specialCharText(u'*'), static_cast<int>(i), &ctxt_.asteriskProperties);
    }
    return i + 1;
}

size_t MarkupReader::nextVerbatimStart(size_t from) {
    // No "<v>" lies between the last search's start and what it found, so
    // its answer holds for any position in between.
    const bool known = verbatimSearchFrom_ != noMatch && from >= verbatimSearchFrom_ &&
                       (nextVerbatim_ == noMatch || from <= nextVerbatim_);
    if (!known) {
        // The cached answer holds only for a from between the last search start and the "<v>"
        // found, so any other from searches again.
        nextVerbatim_ = findIgnoreCase(s_, from, "<v>");
        verbatimSearchFrom_ = from;
    }
    return nextVerbatim_;
}

// A plus is always a sign with plusProperties and never markup.
size_t MarkupReader::plus(size_t i) {
    closeCurrentRun(i);
    addRun(ctxt_.specialCharText(u'+'), static_cast<int>(i), &ctxt_.plusProperties);
    return i + 1;
}

size_t MarkupReader::spConstruct(size_t i) {
    if (!matchesAt(s_, i, "<sp>")) return noMatch;
    const size_t n = s_.size();
    size_t j = i + 4;
    if (j >= n) return noMatch;

    if (s_[j] == u'~' && matchesAt(s_, j + 1, "</sp>")) {
        closeCurrentRun(i);
        // "<sp>~</sp>" becomes one character. The return value of j + 6 covers "~" and "</sp>".
        addRun(u"\u223C", static_cast<int>(i));
        return j + 6;
    }

    size_t v = j;
    bool accent = s_[v] == u'\'';
    if (accent) ++v;
    size_t vowelLength = 0;
    // The two-letter vowels ae and oe are tested before single vowels, so "ae" is not cut to "a".
    // For "<sp>ae</sp>" at 0, v is 4 and the return is 4+2+5 = 11, the construct's full length.
    if (v + 1 < n && (ascii::toLower(s_[v]) == u'a' || ascii::toLower(s_[v]) == u'o') &&
        ascii::toLower(s_[v + 1]) == u'e' && matchesAt(s_, v + 2, "</sp>"))
        vowelLength = 2;
    else if (v < n && isSingleVowel(s_[v]) && matchesAt(s_, v + 1, "</sp>"))
        vowelLength = 1;
    if (vowelLength) {
        closeCurrentRun(i);
        std::u16string vowel = TextGlyphs::makeLigature(s_.substr(v, vowelLength));
        if (accent) vowel = TextGlyphs::addAccent(vowel);
        addRun(std::move(vowel), static_cast<int>(i));
        return v + vowelLength + 5;
    }

    // "<sp>v/</sp>" and its r and a forms go to specialSign, and j + 7 covers "v/" and "</sp>".
    if (j + 1 < n && isSignLetter(s_[j]) && s_[j + 1] == u'/' && matchesAt(s_, j + 2, "</sp>")) {
        specialSign(i, s_[j]);
        return j + 7;
    }
    if ((s_[j] == u'*' || s_[j] == u'+') && matchesAt(s_, j + 1, "</sp>")) {
        closeCurrentRun(i);
        const bool asterisk = s_[j] == u'*';
        addRun(ctxt_.specialCharText(s_[j]), static_cast<int>(i),
               asterisk ? &ctxt_.asteriskProperties : &ctxt_.plusProperties);
        return j + 6;
    }
    // A sign this reader does not know is left out rather than drawn as
    // its markup.
    const size_t close = findIgnoreCase(s_, j, "</sp>");
    // An "<sp>" with no closing tag is not a construct, so tag() gets it next.
    if (close == std::u16string::npos) return noMatch;
    closeCurrentRun(i);
    skip(i, close + 5);
    return close + 5;
}

size_t MarkupReader::signWithSlashDot(size_t i) {
    // A sign letter that is not followed by "/." stays ordinary text, as in "Rex".
    if (i + 2 >= s_.size() || s_[i + 1] != u'/' || s_[i + 2] != u'.') return noMatch;
    specialSign(i, s_[i]);
    // The dot is the writer's own, and stays as text after the sign.
    return i + 2;
}

size_t MarkupReader::versicleOrResponse(size_t i) {
    specialSign(i, s_[i]);
    return i + 1;
}

// Letters map to their signs, while any other character, such as the versicle or response sign
// itself, is kept. The sign is wrapped in the context's before and after texts.
void MarkupReader::specialSign(size_t i, char16_t c) {
    closeCurrentRun(i);
    char16_t sign = c;
    switch (ascii::toLower(c)) {
    case u'v':
        sign = versicle;
        break;
    case u'r':
        sign = response;
        break;
    case u'a':
        sign = antiphon;
        break;
    default:
        break;
    }
    addRun(ctxt_.textBeforeSpecialChar + ctxt_.specialCharText(sign) + ctxt_.textAfterSpecialChar,
           static_cast<int>(i), &ctxt_.specialCharProperties);
}

// Removed markup is recorded with its position only when a skipped_ list has been given.
void MarkupReader::skip(size_t from, size_t to) {
    if (!skipped_) return;
    skipped_->push_back({static_cast<int>(from), s_.substr(from, to - from)});
}

size_t MarkupReader::markupSymbol(size_t i) {
    const char16_t symbol = s_[i];
    auto it = ctxt_.markupSymbolDictionary.find(symbol);
    // A symbol missing from the dictionary stays in the text as a plain character.
    if (it == ctxt_.markupSymbolDictionary.end()) return noMatch;

    if (symbol == u'*') {
        // Asterisks are common in chant texts as plain signs, so one acts as
        // bold markup only when it encloses text or closes an asterisk group.
        size_t next = s_.find(u'*', i + 1);
        if (next == std::u16string::npos) next = s_.size();
        bool enclosesText = false;
        for (size_t k = i + 1; k < next && !enclosesText; ++k)
            enclosesText = !isWhiteSpace(s_[k]) && s_[k] != u'*';
        // A star that encloses nothing acts only when an asterisk group is open, and then it
        // closes that group. Any other such star stays text.
        if (enclosesText)
            asteriskGroupOpen_ = true;
        else if (asteriskGroupOpen_)
            asteriskGroupOpen_ = false;
        else
            return noMatch;
    }

    const std::string& tagName = it->second;
    // A symbol closes the innermost group only when both the name and the symbol match, so the
    // same symbol toggles its group.
    bool closing =
        !groups_.empty() && groups_.back().name == tagName && groups_.back().symbol == symbol;
    applyGroup(i, tagName, closing, symbol, {});
    return i + 1;
}

size_t MarkupReader::tag(size_t i) {
    const size_t end = readTag(i);
    if (end != noMatch) return end;
    // Whatever has the shape of a tag is markup, even one this reader does
    // not know: it is left out, never drawn.
    const size_t tagEnd = tagShapeEnd(i);
    if (tagEnd == noMatch) return noMatch;
    closeCurrentRun(i);
    skip(i, tagEnd);
    return tagEnd;
}

// A tag shape is "<", an optional "/", a letter, and then anything up to ">" with no further "<".
// For example "<x y>" is a shape and "a < b" is not.
size_t MarkupReader::tagShapeEnd(size_t i) const {
    size_t j = i + 1;
    if (j < s_.size() && s_[j] == u'/') ++j;
    if (j >= s_.size() || !ascii::isLetter(s_[j])) return noMatch;
    for (; j < s_.size(); ++j) {
        if (s_[j] == u'<') return noMatch;
        if (s_[j] == u'>') return j + 1;
    }
    return noMatch;
}

size_t MarkupReader::readTag(size_t i) {
    const size_t n = s_.size();
    size_t j = i + 1;
    bool closing = j < n && s_[j] == u'/';
    if (closing) ++j;
    const size_t nameStart = j;
    while (j < n && ascii::isLetter(s_[j]))
        ++j;
    std::u16string_view name = std::u16string_view(s_).substr(nameStart, j - nameStart);
    // GABC's own marks of an elision, a "euouae" and an area without line
    // breaks carry no style here, but their tags must not show as text.
    static constexpr std::string_view tagNames[] = {"b",  "c",    "i", "u",  "v",   "ul",
                                                    "sc", "font", "e", "eu", "nlba"};
    bool known = false;
    for (std::string_view t : tagNames)
        known = known || equalsIgnoreCase(name, t);
    if (!known) return noMatch;

    std::u16string_view family, fill, cssClass;
    bool hasFamily = false, hasFill = false, hasClass = false;
    while (true) {
        if (j >= n) return noMatch;
        if (s_[j] == u'>') break;
        // After the name only white space or ">" may follow, so "<b2>" fails here and is skipped
        // as a tag shape.
        if (!isWhiteSpace(s_[j])) return noMatch;
        while (j < n && isWhiteSpace(s_[j]))
            ++j;
        const size_t attributeStart = j;
        while (j < n && ascii::isLetter(s_[j]))
            ++j;
        std::u16string_view attribute =
            std::u16string_view(s_).substr(attributeStart, j - attributeStart);
        // Only family, fill and class attributes with double-quoted values are accepted, and a
        // value ends at the next quote. Anything else makes the whole tag fail.
        if (j + 1 >= n || s_[j] != u'=' || s_[j + 1] != u'"') return noMatch;
        const size_t valueStart = j + 2;
        const size_t valueEnd = s_.find(u'"', valueStart);
        if (valueEnd == std::u16string::npos) return noMatch;
        std::u16string_view value =
            std::u16string_view(s_).substr(valueStart, valueEnd - valueStart);
        if (equalsIgnoreCase(attribute, "family"))
            family = value, hasFamily = true;
        else if (equalsIgnoreCase(attribute, "fill"))
            fill = value, hasFill = true;
        else if (equalsIgnoreCase(attribute, "class"))
            cssClass = value, hasClass = true;
        else
            return noMatch;
        j = valueEnd + 1;
    }

    PropertyMap attributes;
    // Empty values are dropped. So are family and fill values that fail the CSS check, while class
    // needs only to be non-empty.
    if (hasFamily && !family.empty() && isSafeCssValue(family))
        attributes.set("font-family", toUtf8(family));
    if (hasFill && !fill.empty() && isSafeCssValue(fill)) attributes.set("fill", toUtf8(fill));
    if (hasClass && !cssClass.empty()) attributes.set("class", toUtf8(cssClass));
    // Names are kept as written: "<B>" is a group of its own, without style.
    applyGroup(i, asciiString(name), closing, 0, std::move(attributes));
    return j + 1;
}

// The current run is closed first, so text before a tag keeps the styles that applied before it.
void MarkupReader::applyGroup(size_t i, std::string name, bool closing, char16_t symbol,
                              PropertyMap attributes) {
    closeCurrentRun(i);
    if (!groups_.empty() && groups_.back().name == name) {
        // Reopening the innermost group is dropped rather than nested.
        if (closing) {
            groups_.pop_back();
            mergedValid_ = false;
        }
        return;
    }
    // A close with no open group of that name does nothing. For example, "<b><i></b>" leaves only
    // i open.
    if (closing) {
        // A close out of order ends the outermost group of that name.
        for (auto it = groups_.begin(); it != groups_.end(); ++it) {
            if (it->name == name) {
                groups_.erase(it);
                mergedValid_ = false;
                break;
            }
        }
        return;
    }
    groups_.push_back(makeGroup(std::move(name), symbol, std::move(attributes)));
    mergedValid_ = false;
}

// The dictionary style for the name comes first, and the tag's own attributes are merged onto it.
MarkupReader::Group MarkupReader::makeGroup(std::string name, char16_t symbol,
                                            PropertyMap attributes) const {
    Group group;
    auto style = ctxt_.fontStyleDictionary.find(name);
    if (style != ctxt_.fontStyleDictionary.end()) group.properties = style->second;
    group.properties.merge(attributes);
    group.name = std::move(name);
    group.symbol = symbol;
    return group;
}

void MarkupReader::closeCurrentRun(size_t i) {
    // This guard keeps the length i - runStart_ from wrapping. An empty run still reaches addRun,
    // which keeps it only when empty spans are kept.
    if (i < runStart_) return;
    addRun(s_.substr(runStart_, i - runStart_), static_cast<int>(runStart_));
    runStart_ = i;
}

// Groups are merged from outermost to innermost, so the innermost group is merged last. The result
// is cached until a group is pushed or removed.
const PropertyMap& MarkupReader::groupProperties() {
    if (!mergedValid_) {
        merged_ = PropertyMap{};
        for (const Group& group : groups_)
            merged_.merge(group.properties);
        mergedValid_ = true;
    }
    return merged_;
}

// The pending line breaks go to the first span added after them, even a sign span. The plain text
// is the concatenation of all span texts. activeTags lists group names from outermost to
// innermost.
void MarkupReader::addRun(std::u16string runText, int index, const PropertyMap* ownProperties) {
    if (runText.empty() && !keepEmptySpans_) return;
    TextSpan span(std::move(runText), groupProperties(), index);
    if (ownProperties) span.properties.merge(*ownProperties);
    if (pendingBreaks_) {
        span.newLine = pendingBreaks_;
        pendingBreaks_ = 0;
    }
    span.activeTags.reserve(groups_.size());
    for (const Group& group : groups_)
        span.activeTags.push_back(group.name);
    text_->append(span.text);
    spans_->push_back(std::move(span));
}

} // namespace neumora
