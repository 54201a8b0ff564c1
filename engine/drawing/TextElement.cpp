// Placeholder until the markup reader lands: plain text, one run.
#include "drawing/TextElement.h"

#include "drawing/ChantContext.h"
#include "drawing/FontShorthand.h"

namespace neumora {

TextElement::TextElement(ChantContext& ctxt, const std::u16string& text,
                         std::optional<TextType> textType, std::string textAnchor,
                         std::optional<int> sourceIndex, std::optional<std::u16string> sourceGabc)
    : TextElement(Deferred{}, textType, std::move(textAnchor), sourceIndex, std::move(sourceGabc)) {
    generateSpansFromText(ctxt, text);
    recalculateMetrics(ctxt);
}

TextElement::TextElement(Deferred, std::optional<TextType> textType, std::string textAnchor,
                         std::optional<int> sourceIndex, std::optional<std::u16string> sourceGabc)
    : textAnchor(std::move(textAnchor)), sourceIndex(sourceIndex), sourceGabc(std::move(sourceGabc)),
      textType(textType) {
    bounds = Rect(0, 0, 0, 0);
}

std::string TextElement::fontFamily(const ChantContext& ctxt) const {
    return textType ? ctxt.textStyle(*textType).font : std::string(ChantContext::defaultFont);
}

double TextElement::fontSize(const ChantContext& ctxt) const {
    return textType ? ctxt.textSize(*textType) : 16;
}

void TextElement::generateSpansFromText(ChantContext&, const std::u16string& t) {
    text = t;
    spans.clear();
    if (!t.empty()) spans.emplace_back(t);
}

double TextElement::measureSubstring(ChantContext& ctxt, std::optional<int>) {
    return ctxt.canvasCtxt->measureText(text, std::to_string(fontSize(ctxt)) + "px " + fontFamily(ctxt)).width;
}

TextBox TextElement::measureSubstringBBox(ChantContext& ctxt) { return {measureSubstring(ctxt), 0, 0, 0}; }

void TextElement::recalculateMetrics(ChantContext& ctxt, bool) {
    bounds = Rect(0, 0, measureSubstring(ctxt), 0);
}

void TextElement::setMaxWidth(ChantContext&, double, std::optional<double>) {}

std::string TextElement::getCssClasses() const { return ""; }

PropertyMap TextElement::getExtraStyleProperties(const ChantContext& ctxt) const { return ctxt.baseTextStyle; }

SvgNodePtr TextElement::createSvgNode(ChantContext&) { return createNode("text"); }

} // namespace neumora
