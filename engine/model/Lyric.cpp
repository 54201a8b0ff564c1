/*
 * Builds a syllable's runs from its markup, prefixed by the lyric style, and measures them. It
 * then offsets the box so the centring segment, normally the sung vowel, sits on the notation's x.
 * Every rebuild ends in recalculateMetrics, which drops a non-forced connector, measures, and
 * recomputes the centring. A shown connector is one extra run, kept last. An initial takes the
 * first letter into a DropCap and shifts the source index and any manual centring; removeDropCap
 * restores both.
 */
#include "model/Lyric.h"

#include "core/Ascii.h"
#include "core/Language.h"
#include "drawing/ChantContext.h"
#include "model/ChantNotationElement.h"
#include "model/DropCap.h"

#include <algorithm>

namespace neumora {

namespace {

// The letters that make a word after a space worth searching for a vowel.
bool isWordLetter(char16_t c) {
    if (ascii::isLetter(c)) return true;
    static constexpr std::u16string_view accented = u"áéíóúýäëïöüÿàèìòùỳāēīōūȳăĕĭŏŭ"
                                                    u"ÁÉÍÓÚÝÄËÏÖÜŸÀÈÌÒÙỲĀĒĪŌŪȲĂĔĬŎŬ";
    return accented.find(c) != std::u16string_view::npos;
}

// The vowel is looked for in the last word of the syllable, unless nothing
// that reads as a word follows the last space.
int searchStart(const std::u16string& text) {
    // For "in te" the last space is at 2 and 't' follows, so the search starts at 3. For "Ky ,"
    // only a comma follows, so it starts at 0.
    const size_t space = text.rfind(u' ');
    if (space == std::u16string::npos) return 0;
    for (size_t i = space + 1; i < text.size(); ++i)
        if (isWordLetter(text[i])) return static_cast<int>(space + 1);
    return 0;
}

// Length of a one-letter tag ("<b>", or "</i>" when closing is allowed or
// required) at i, or 0.
size_t oneLetterTagAt(const std::u16string& s, size_t i, bool closingOnly) {
    // Only one letter between the brackets counts: "<b>" gives 3, "</i>" gives 4 and "<br>" gives
    // 0. With closingOnly, an opening tag gives 0.
    if (i >= s.size() || s[i] != u'<') return 0;
    size_t j = i + 1;
    if (j < s.size() && s[j] == u'/')
        ++j;
    else if (closingOnly)
        return 0;
    if (j + 1 < s.size() && ascii::isLetter(s[j]) && s[j + 1] == u'>') return j + 2 - i;
    return 0;
}

// The start of a syllable's source that the initial takes: its opening
// tags, the letter, and the tags that close right after it.
size_t initialSourceLength(const std::u16string& source) {
    // For "<b>P</b>ater" the opening tag reaches 3, the letter 4 and the closing tag 8, so
    // "<b>P</b>" goes to the initial. The letter step counts one UTF-16 unit.
    size_t i = 0;
    while (size_t n = oneLetterTagAt(source, i, false))
        i += n;
    if (i < source.size()) ++i;
    while (size_t n = oneLetterTagAt(source, i, true))
        i += n;
    return i;
}

std::u16string prefixed(const ChantContext& ctxt, const std::u16string& text) {
    return ctxt.textStyle(TextType::lyric).prefix.value_or(u"") + text;
}

} // namespace

Lyric::Lyric(ChantContext& ctxt, const std::u16string& text, std::optional<LyricType> type,
             ChantNotationElement* notation, int sourceIndex)
    : TextElement(Deferred{}, TextType::lyric, "start", sourceIndex), originalText(text),
      notation(notation), lyricType(type.value_or(LyricType::SingleSyllable)),
      connectorText_(ctxt.syllableConnector) {
    generateSpansFromText(ctxt, prefixed(ctxt, text));
    // centerLength covers the whole drawn text while centerStartIndex stays -1, so no manual
    // centring applies yet.
    centerLength = static_cast<int>(this->text.size());
    recalculateMetrics(ctxt);
}

Lyric::~Lyric() = default;

bool Lyric::allowsConnector() const {
    return lyricType == LyricType::BeginningSyllable || lyricType == LyricType::MiddleSyllable;
}

void Lyric::setForceConnector(bool force) {
    forceConnector = force && allowsConnector();
}

void Lyric::setNeedsConnector(bool needs, std::optional<double> width) {
    // recalculateMetrics calls this with no arguments, so there only a forced connector survives.
    // The run is appended at most once, and never to a lyric without runs.
    if (needs || forceConnector) {
        needsConnector = true;
        if (width)
            setConnectorWidth(*width);
        else
            bounds.width = widthWithoutConnector + getConnectorWidth();
        if (!hasConnectorRun_ && !spans.empty()) {
            spans.push_back(connectorRun());
            hasConnectorRun_ = true;
        }
    } else {
        connectorWidth = 0;
        needsConnector = false;
        bounds.width = widthWithoutConnector;
        if (hasConnectorRun_) {
            spans.pop_back();
            hasConnectorRun_ = false;
        }
    }
}

void Lyric::setConnectorWidth(double width) {
    // The connector run's drawn length follows this width, including for a run appended later. The
    // box widens only while the connector is shown.
    connectorWidth = width;
    connectorLength_ = width;
    if (hasConnectorRun_) spans.back().textLength = width;
    if (needsConnector) bounds.width = widthWithoutConnector + getConnectorWidth();
}

TextSpan Lyric::connectorRun() const {
    TextSpan run(connectorText_);
    run.textLength = connectorLength_;
    return run;
}

double Lyric::getConnectorWidth() const {
    return connectorWidth != 0 ? connectorWidth : defaultConnectorWidth;
}

double Lyric::getLeft() const {
    return (notation ? notation->bounds.x : 0) + bounds.x;
}

double Lyric::getRight() const {
    return getLeft() + bounds.width;
}

void Lyric::generateSpansFromText(ChantContext& ctxt, const std::u16string& markup) {
    TextElement::generateSpansFromText(ctxt, markup);
    // The base class replaces every run, so any connector run is gone. The flag must follow,
    // letting setNeedsConnector append the run again.
    hasConnectorRun_ = false;
}

void Lyric::continueGroups(ChantContext& ctxt, std::vector<std::string> tags) {
    if (tags == openTags) return;
    openTags = std::move(tags);
    generateSpansFromText(ctxt, prefixed(ctxt, originalText));
    recalculateMetrics(ctxt);
}

void Lyric::recalculateMetrics(ChantContext& ctxt, bool resetNewLines) {
    // The connector must be dropped unless forced before the base class measures. The width
    // without it is then measured from every run but the last, so the connector never counts in
    // that width.
    setNeedsConnector();
    // A forced connector stays, drawn at its own width again; it must not
    // come back from an undone wrap with the space in front of it.
    connectorLength_.reset();
    if (hasConnectorRun_) {
        // With resetNewLines the forced run is rebuilt fresh; otherwise only its stretched length
        // is cleared.
        if (resetNewLines)
            spans.back() = connectorRun();
        else
            spans.back().textLength.reset();
    }
    TextElement::recalculateMetrics(ctxt, resetNewLines);
    widthWithoutConnector = bounds.width;
    if (hasConnectorRun_) {
        int length = 0;
        for (size_t i = 0; i + 1 < spans.size(); ++i)
            length += static_cast<int>(spans[i].text.size());
        widthWithoutConnector = measureSubstring(ctxt, length);
    }
    connectorWidth = 0;
    defaultConnectorWidth = ctxt.hyphenWidth;
    if (needsConnector) bounds.width = widthWithoutConnector + getConnectorWidth();

    const Centring centring = findCentring(ctxt);
    vowelSegmentWidth = centring.width;
    // A segment centred 12 units in gives x = -12, putting its middle on the notation's x.
    bounds.x = -centring.offset;
    bounds.y = 0;
    origin.x = centring.offset;
}

std::u16string Lyric::withoutElisions() const {
    // An elided vowel is not sung: the note stands over the vowel that is.
    std::u16string searched = text;
    size_t at = 0;
    for (const TextSpan& span : spans) {
        if (at >= searched.size()) break;
        const size_t length = std::min(span.text.size(), searched.size() - at);
        if (std::find(span.activeTags.begin(), span.activeTags.end(), "e") != span.activeTags.end())
            std::fill_n(searched.begin() + static_cast<std::ptrdiff_t>(at), length, u'\u00B7');
        at += length;
    }
    return searched;
}

Lyric::Centring Lyric::centringOf(ChantContext& ctxt, int start, int length) {
    // Both ends are widths of text prefixes: ends at 10 and 16 give a middle of 13 and a width of
    // 6.
    const double x1 = measureSubstring(ctxt, start);
    const double x2 = measureSubstring(ctxt, start + length);
    return {(x1 + x2) / 2, x2 - x1};
}

Lyric::Centring Lyric::findCentring(ChantContext& ctxt) {
    const int textLength = static_cast<int>(text.size());
    // A manual range reaching outside the text is dropped for good, because -1 is written back.
    if (centerStartIndex < 0 || centerStartIndex >= textLength || centerLength < 0 ||
        centerStartIndex + centerLength > textLength)
        centerStartIndex = -1;

    if (text.empty()) {
        // The syllable went whole into the initial: its connector is what
        // stands under the note.
        if (dropCap && !originalText.empty()) return {ctxt.hyphenWidth / 2, ctxt.hyphenWidth};
        return {widthWithoutConnector / 2, widthWithoutConnector};
    }
    if (centerStartIndex >= 0) return centringOf(ctxt, centerStartIndex, centerLength);
    if (lyricType == LyricType::Directive)
        return {widthWithoutConnector / 2, widthWithoutConnector};

    const int start = searchStart(text);
    const Language* lang = language ? language : ctxt.defaultLanguage;
    VowelSegment vowel;
    if (lang) vowel = lang->findVowelSegment(withoutElisions(), start);
    if (vowel.found) return centringOf(ctxt, vowel.startIndex, vowel.length);

    // No vowel: the first plain word, else all that was searched.
    size_t first = static_cast<size_t>(start);
    while (first < text.size() && !ascii::isLetter(text[first]))
        ++first;
    // With no vowel found in "2 Xyz!", the search starts at 2 and the segment is "Xyz". For "123"
    // there is no ASCII letter, so everything from the start is the segment.
    if (first == text.size()) return centringOf(ctxt, start, textLength - start);
    size_t end = first;
    while (end < text.size() && ascii::isLetter(text[end]))
        ++end;
    return centringOf(ctxt, static_cast<int>(first), static_cast<int>(end - first));
}

DropCap* Lyric::generateDropCap(ChantContext& ctxt) {
    // A second call returns the same initial. None is made when the first run is empty, when the
    // connector run is the only run, when the first run uses the special-character font family, or
    // when letterFor has no letter.
    if (dropCap) return dropCap.get();
    if (spans.empty() || spans.front().text.empty()) return nullptr;
    if (hasConnectorRun_ && spans.size() == 1) return nullptr;

    TextSpan& first = spans.front();
    const std::string* family = first.properties.get("font-family");
    const std::string* signFamily = ctxt.specialCharProperties.get("font-family");
    if (family && signFamily && *family == *signFamily) return nullptr;

    const bool smallCaps =
        std::find(first.activeTags.begin(), first.activeTags.end(), "sc") != first.activeTags.end();
    const std::optional<char16_t> letter = DropCap::letterFor(first.text.front(), smallCaps);
    if (!letter) return nullptr;

    TextSpan run = first.clone();
    run.text = std::u16string(1, *letter);
    run.newLine = 0;
    run.xOffset.reset();
    run.textLength.reset();

    // The initial keeps the old source index, and the lyric's index moves past what the initial
    // took: from 40 with "<b>P</b>ater", it becomes 48.
    const int index = sourceIndex.value_or(0);
    dropCap = std::make_unique<DropCap>(ctxt, u"", index);
    dropCap->text = run.text;
    dropCap->spans = {std::move(run)};

    const size_t taken = initialSourceLength(originalText);
    dropCap->sourceGabc = originalText.substr(0, taken);
    dropCap->recalculateMetrics(ctxt);
    sourceIndex = index + static_cast<int>(taken);

    first.text.erase(0, 1);
    if (!text.empty()) text.erase(0, 1);

    // A manual centring keeps pointing at the same letters; one that began
    // on the letter that left keeps the rest of its letters.
    centerStartBeforeDropCap_ = centerStartIndex;
    centerLengthBeforeDropCap_ = centerLength;
    // A start of 2 with length 3 becomes 1 with length 3. A start of 0 with length 1 loses its
    // only letter and becomes -1.
    if (centerStartIndex > 0) {
        --centerStartIndex;
    } else if (centerStartIndex == 0) {
        --centerLength;
        if (centerLength <= 0) centerStartIndex = -1;
    }

    recalculateMetrics(ctxt);
    return dropCap.get();
}

void Lyric::removeDropCap(ChantContext& ctxt) {
    if (!dropCap) return;
    sourceIndex = dropCap->sourceIndex;
    centerStartIndex = centerStartBeforeDropCap_;
    centerLength = centerLengthBeforeDropCap_;
    dropCap.reset();
    generateSpansFromText(ctxt, prefixed(ctxt, originalText));
    recalculateMetrics(ctxt);
}

std::u16string Lyric::sourceGabc() const {
    // The initial's recorded source is a prefix of originalText, so only its length is needed to
    // cut it off.
    return dropCap ? originalText.substr(dropCap->sourceGabc.size()) : originalText;
}

std::string Lyric::getCssClasses() const {
    return lyricType == LyricType::Directive ? "directive lyric" : "lyric";
}

PropertyMap Lyric::getExtraStyleProperties(const ChantContext& ctxt) const {
    PropertyMap properties = TextElement::getExtraStyleProperties(ctxt);
    if (lyricType == LyricType::Directive && ctxt.autoColor)
        properties.set("fill", ctxt.rubricColor);
    return properties;
}

} // namespace neumora
