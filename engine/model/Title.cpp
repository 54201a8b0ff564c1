/*
 * Makes the centred title text, which keeps a third of its style's unit below it.
 */
#include "model/Title.h"

namespace neumora {

Title::Title(ChantContext& ctxt, const std::u16string& text)
    : TitleTextElement(ctxt, text, TextType::title, "middle") {}

double Title::padding(const ChantContext& ctxt) const {
    return paddingUnit(ctxt) / 3;
}

} // namespace neumora
