/*
 * Builds a left or right line text: its side picks the text anchor, the CSS class and the GABC
 * header key, and its padding is a fifth of its style's unit.
 */
#include "model/TextLeftRight.h"

namespace neumora {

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
