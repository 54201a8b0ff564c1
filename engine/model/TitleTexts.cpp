/*
 * Builds the title-block texts on a shared base that puts the style's prefix before each text and
 * derives every padding from the style's padding and size.
 */
#include "model/TitleTexts.h"

#include "drawing/ChantContext.h"

#include <cmath>
#include <utility>

namespace neumora {

TitleTextElement::TitleTextElement(ChantContext& ctxt, const std::u16string& text,
                                   TextType textType, std::string_view textAnchor)
    : TextElement(ctxt, ctxt.textStyle(textType).prefix.value_or(u"") + text, textType,
                  textAnchor) {}

double TitleTextElement::paddingUnit(const ChantContext& ctxt) const {
    // An element without a text type reads the title's style.
    const TextType type = textType.value_or(TextType::title);
    const std::optional<double>& padding = ctxt.textStyle(type).padding;
    // A padding of 0 or NaN falls back to 1: padding 0.5 with size 16 gives 8, so a left or right
    // text keeps 1.6 below it, while padding 0 gives 16.
    const double factor = padding && *padding != 0 && !std::isnan(*padding) ? *padding : 1;
    return factor * ctxt.textSize(type);
}

TextLeftRight::TextLeftRight(ChantContext& ctxt, const std::u16string& text, Side side)
    : TitleTextElement(ctxt, text, TextType::leftRight, side == Side::Left ? "start" : "end"),
      extraClass(side == Side::Left ? "textLeft" : "textRight"),
      headerKey(side == Side::Left ? "text-left" : "text-right") {}

double TextLeftRight::padding(const ChantContext& ctxt) const {
    return paddingUnit(ctxt) / 5;
}

std::string TextLeftRight::getCssClasses() const {
    return extraClass + " " + TitleTextElement::getCssClasses();
}

} // namespace neumora
