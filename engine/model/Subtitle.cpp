/*
 * Builds subtitle text anchored at its middle, padded by a third of the padding unit.
 */
#include "model/Subtitle.h"

namespace neumora {

Subtitle::Subtitle(ChantContext& ctxt, const std::u16string& text)
    : TitleTextElement(ctxt, text, TextType::subtitle, "middle") {}

double Subtitle::padding(const ChantContext& ctxt) const {
    return paddingUnit(ctxt) / 3;
}

} // namespace neumora
