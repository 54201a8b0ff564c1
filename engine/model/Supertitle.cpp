/*
 * Builds supertitle text anchored at its middle, padded by a third of the padding unit.
 */
#include "model/Supertitle.h"

namespace neumora {

Supertitle::Supertitle(ChantContext& ctxt, const std::u16string& text)
    : TitleTextElement(ctxt, text, TextType::supertitle, "middle") {}

double Supertitle::padding(const ChantContext& ctxt) const {
    return paddingUnit(ctxt) / 3;
}

} // namespace neumora
