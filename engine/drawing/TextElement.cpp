#include "drawing/TextElement.h"

#include "core/Css.h"
#include "core/NumberFormat.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/MarkupReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace neumora {

namespace {

// The size a run is set in: its own font-size when it has one (a percentage
// is of the element's size), else the element's.
double runFontSize(const TextSpan& span, double elementSize) {
    const std::string* value = span.properties.get("font-size");
    if (!value || value->empty()) return elementSize;
    char* end = nullptr;
    double number = std::strtod(value->c_str(), &end);
    if (end == value->c_str() || !std::isfinite(number)) return elementSize;
    if (value->back() == '%') return elementSize * number / 100;
    return number;
}

bool hasValue(const PropertyMap& properties, std::string_view name, std::string_view value) {
    const std::string* v = properties.get(name);
    return v && *v == value;
}

// The CSS font shorthand the measuring service reads.
void buildFont(std::string& font, const TextSpan& span, double size, const std::string& family) {
    font.clear();
    const PropertyMap& p = span.properties;
    if (hasValue(p, "font-style", "italic")) font += "italic ";
    if (hasValue(p, "font-variant", "small-caps")) font += "small-caps ";
    if (hasValue(p, "font-weight", "bold")) font += "bold ";
    // Nearly every measure is at the size of the one before: its digits are
    // kept (finding a number's shortest digits is dear in WebAssembly).
    static thread_local double keptSize = std::numeric_limits<double>::quiet_NaN();
    static thread_local std::string keptDigits;
    if (!(size == keptSize)) {
        keptDigits.clear();
        appendNumber(keptDigits, size);
        keptSize = size;
    }
    font += keptDigits;
    font += "px ";
    const std::string* runFamily = p.get("font-family");
    font += runFamily ? *runFamily : family;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

} // namespace

TextElement::TextElement(ChantContext& ctxt, const std::u16string& text,
                         std::optional<TextType> textType, std::string_view textAnchor,
                         std::optional<int> sourceIndex)
    : TextElement(Deferred{}, textType, textAnchor, sourceIndex) {
    generateSpansFromText(ctxt, text);
    recalculateMetrics(ctxt);
}

TextElement::TextElement(Deferred, std::optional<TextType> textType, std::string_view textAnchor,
                         std::optional<int> sourceIndex)
    : textAnchor(textAnchor), sourceIndex(sourceIndex), textType(textType) {
    bounds = Rect(0, 0, 0, 0);
    origin = Point{0, 0};
}

const std::string& TextElement::fontFamily(const ChantContext& ctxt) const {
    static const std::string defaultFamily(ChantContext::defaultFont);
    return textType ? ctxt.textStyle(*textType).font : defaultFamily;
}

double TextElement::fontSize(const ChantContext& ctxt) const {
    return textType ? ctxt.textSize(*textType) : 16;
}

void TextElement::generateSpansFromText(ChantContext& ctxt, const std::u16string& markup) {
    MarkupReader reader(ctxt, keepsEmptySpans());
    Leftovers leftovers;
    reader.collectSkipped(&leftovers.skipped);
    reader.openBefore(openTags);
    reader.collectOpenAfter(&leftovers.openAfter);
    // The markup may be this element's own text: read from a copy.
    if (&markup == &text) {
        std::u16string copy = markup;
        reader.read(copy, text, spans);
    } else {
        reader.read(markup, text, spans);
    }
    if (leftovers.skipped.empty() && leftovers.openAfter.empty())
        leftovers_.reset();
    else
        leftovers_ = std::make_unique<Leftovers>(std::move(leftovers));
}

const std::vector<MarkupReader::Skipped>& TextElement::skippedMarkup() const {
    static const std::vector<MarkupReader::Skipped> none;
    return leftovers_ ? leftovers_->skipped : none;
}

const std::vector<std::string>& TextElement::tagsOpenAfter() const {
    static const std::vector<std::string> none;
    return leftovers_ ? leftovers_->openAfter : none;
}

double TextElement::measureSubstring(ChantContext& ctxt, std::optional<int> length) {
    return measure(ctxt, length, nullptr);
}

TextBox TextElement::measureSubstringBBox(ChantContext& ctxt) {
    TextBox box;
    measure(ctxt, std::nullopt, &box);
    return box;
}

double TextElement::measure(ChantContext& ctxt, std::optional<int> length, TextBox* box) {
    if (box) *box = TextBox{};
    if (length && *length <= 0) return 0;

    const bool whole = !length;
    const size_t wanted = whole ? std::numeric_limits<size_t>::max() : static_cast<size_t>(*length);
    const double elementSize = fontSize(ctxt);
    const double scale = resize.value_or(1);
    const double lineHeight = elementSize * scale;
    const std::string& family = fontFamily(ctxt);
    // Right alignment is settled only when the whole text is measured.
    const bool align = whole && rightAligned;
    const double alignAt = firstLineMaxWidth.value_or(0);

    double width = 0; // the pen on the current line
    double widest = 0;
    int line = 1;
    size_t taken = 0;
    Rect ink(0, 0, 0, 0); // always holds the start point, so the origin is never negative
    TextSpan* lineStart = spans.empty() ? nullptr : &spans.front();
    // Every syllable is measured several times: the shorthand is built in
    // one buffer that keeps its room, instead of a new string each time.
    static thread_local std::string font;

    for (TextSpan& span : spans) {
        const size_t take = std::min(span.text.size(), wanted - taken);
        if (span.startsLine()) {
            line += span.lineCount();
            if (align && lineStart) lineStart->xOffset = alignAt - width;
            widest = std::max(widest, width);
            width = 0;
            lineStart = &span;
        }
        buildFont(font, span, runFontSize(span, elementSize) * scale, family);
        const TextMetrics m =
            ctxt.canvasCtxt->measureText(std::u16string_view(span.text).substr(0, take), font);
        if (m.hasInk) {
            ink.unite(Rect(width - m.inkLeft, lineHeight * (line - 1) - m.inkAscent,
                           m.width + m.inkLeft, m.inkAscent + m.inkDescent));
            // An initial stands in the margin: ink left of its start widens it.
            if (isDropCap() && m.inkLeft > 0) width += m.inkLeft;
        } else {
            ink.unite(Rect(width, lineHeight * (line - 2), m.width, lineHeight));
        }
        width += m.width;
        taken += take;
        if (!whole && taken == wanted) break;
    }
    if (align && width != 0 && lineStart) lineStart->xOffset = alignAt - width;
    widest = std::max(widest, width);
    if (box) *box = TextBox{widest, ink.height, ink.x, ink.y};
    return widest;
}

void TextElement::recalculateMetrics(ChantContext& ctxt, bool resetNewLines) {
    if (resetNewLines) {
        maxWidth.reset();
        firstLineMaxWidth.reset();
        rightAligned = false;
        resize.reset();
        numLines = 1;
        for (TextSpan& span : spans) {
            span.xOffset.reset();
            if (span.newLine == TextSpan::wrapMark) {
                // Give back the space the wrap took; written breaks stay.
                span.newLine = 0;
                span.text.insert(span.text.begin(), u' ');
            }
        }
    }
    const TextBox box = measureSubstringBBox(ctxt);
    bounds = Rect(0, 0, box.width, box.height);
    origin = Point{0 - box.x, 0 - box.y};
    numLines = 1;
    for (const TextSpan& span : spans)
        numLines += span.lineCount();
}

void TextElement::setMaxWidth(ChantContext& ctxt, double maxWidthValue,
                              std::optional<double> firstLineMaxWidthValue) {
    const double firstLine = firstLineMaxWidthValue.value_or(maxWidthValue);
    bool wrapped = false;
    for (const TextSpan& span : spans)
        wrapped = wrapped || span.newLine == TextSpan::wrapMark;
    if (wrapped) recalculateMetrics(ctxt);

    if (bounds.width <= maxWidthValue) return;
    maxWidth = maxWidthValue;
    const double ratio = maxWidthValue / bounds.width;
    // A syllable that nearly fits reads better a little smaller than broken.
    if (shrinksToFit() && ratio >= 0.85)
        resize = ratio;
    else
        wrap(ctxt, maxWidthValue, firstLine);
    recalculateMetrics(ctxt, false);
}

void TextElement::wrap(ChantContext& ctxt, double maxWidthValue, double firstLine) {
    if (firstLine < 0) firstLine = maxWidthValue;
    firstLineMaxWidth = firstLine;
    double limit = firstLine;

    // Candidates are positions in the plain text, which keeps the spaces the
    // breaks take out of the runs; the runs are measured in their own
    // characters, so every break made so far shifts later positions by one.
    int dropped = 0;
    std::optional<size_t> previous;
    const size_t n = text.size();
    size_t p = 0;
    while (true) {
        while (p < n && !isWhiteSpace(text[p]))
            ++p;
        const size_t candidate = p;
        const bool atEnd = candidate >= n;
        const double w = measureSubstring(ctxt, static_cast<int>(candidate) - dropped);
        if (w > limit && previous && breakAt(*previous)) {
            ++dropped;
            // Decided by the first break, whose limit is the first line's:
            // every later line aligns with the first one.
            rightAligned = rightAligned || (limit == firstLine && firstLine != maxWidthValue);
            needsLayout = true;
            limit = maxWidthValue;
            if (atEnd || measureSubstring(ctxt) <= maxWidthValue) return;
        }
        // After a break the candidate just measured is the next line's first
        // break point, so that no line is left wider than it needs to be.
        previous = candidate;
        if (atEnd) return;
        while (p < n && isWhiteSpace(text[p]))
            ++p;
    }
}

bool TextElement::breakAt(size_t position) {
    size_t start = 0; // plain-text position of the current run's first character
    for (size_t k = 0; k < spans.size(); ++k) {
        TextSpan& span = spans[k];
        if (span.newLine == TextSpan::wrapMark) ++start; // the space an earlier break took
        const size_t length = span.text.size();
        if (position >= start + length) {
            start += length;
            continue;
        }
        if (position < start) return false;
        const size_t offset = position - start;
        if (!isWhiteSpace(span.text[offset])) return false;
        // One character goes, the one space that undoing the wrap puts back;
        // the markup reader leaves no longer runs of white space.
        if (offset == 0) {
            // The run itself moves down, rather than leaving an empty run
            // behind that every later wrap of the element would add to.
            if (span.startsLine()) return false;
            span.text.erase(0, 1);
            span.newLine = TextSpan::wrapMark;
            return true;
        }
        if (offset + 1 < length) {
            TextSpan tail(span.text.substr(offset + 1), span.properties, 0);
            tail.newLine = TextSpan::wrapMark;
            tail.activeTags = span.activeTags;
            span.text.resize(offset);
            spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(tail));
            return true;
        }
        // The space ends its run: the next run starts the line, unless it
        // already does (a written break must not turn into a wrap), or there
        // is none: then a break here would change nothing.
        if (k + 1 >= spans.size() || spans[k + 1].startsLine()) return false;
        span.text.resize(offset);
        spans[k + 1].newLine = TextSpan::wrapMark;
        return true;
    }
    return false;
}

std::string TextElement::getCssClasses() const {
    return textType ? TextTypeInfo::of(*textType).cssClass : "";
}

PropertyMap TextElement::getExtraStyleProperties(const ChantContext& ctxt) const {
    return ctxt.baseTextStyle;
}

SvgNodePtr TextElement::createSvgNode(ChantContext& ctxt) {
    std::vector<SvgNodePtr> tspans;
    tspans.reserve(spans.size());
    const double shrunkSize = resize ? fontSize(ctxt) * *resize : 0;
    std::vector<SvgAttribute> attributes;
    attributes.reserve(8); // the most a run or the text takes: grown once
    for (const TextSpan& span : spans) {
        attributes.clear();
        attributes.emplace_back("source-index", span.index);
        if (const std::string* cssClass = span.properties.get("class"))
            attributes.emplace_back("class", *cssClass);
        attributes.emplace_back("style", getCssForProperties(span.properties));
        if (span.startsLine()) {
            std::string dy = formatNumber(1.1 * span.lineCount());
            dy += "em";
            attributes.emplace_back("dy", std::move(dy));
            attributes.emplace_back("x", bounds.x + span.xOffset.value_or(0));
        } else if (span.xOffset && *span.xOffset != 0) {
            attributes.emplace_back("x", bounds.x + *span.xOffset);
        }
        if (span.textLength) {
            attributes.emplace_back("textLength", *span.textLength);
            attributes.emplace_back("lengthAdjust", "spacingAndGlyphs");
            attributes.emplace_back("y", bounds.y);
        }
        if (resize) {
            if (const std::string* size = span.properties.get("font-size"))
                attributes.emplace_back("font-size", *size);
            else
                attributes.emplace_back("font-size", shrunkSize);
        }
        SvgNodePtr tspan = createNode("tspan", attributes);
        tspan->text = toUtf8(span.text);
        tspans.push_back(std::move(tspan));
    }

    const PropertyMap extra = getExtraStyleProperties(ctxt);
    const std::string classes = getCssClasses();
    std::string cssClass(trim(classes));
    if (const std::string* extraClass = extra.get("class"); extraClass && !extraClass->empty())
        cssClass = cssClass.empty() ? *extraClass : *extraClass + " " + cssClass;

    attributes.clear();
    if (sourceIndex) attributes.emplace_back("source-index", *sourceIndex);
    attributes.emplace_back("x", bounds.x);
    attributes.emplace_back("y", bounds.y);
    attributes.emplace_back("class", std::move(cssClass));
    attributes.emplace_back("text-anchor", std::string(textAnchor));
    attributes.emplace_back("style", getCssForProperties(extra));
    return createNode("text", attributes, std::move(tspans));
}

} // namespace neumora
