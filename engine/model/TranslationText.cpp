/*
 * Builds a translation text: the text "/" becomes an end marker anchored at the end with nothing
 * shown, and any other text gets the translation style's prefix and a start anchor.
 */
#include "model/TranslationText.h"

#include "drawing/ChantContext.h"

namespace neumora {

namespace {

constexpr std::u16string_view endMarker = u"/";

std::u16string shownText(const ChantContext& ctxt, const std::u16string& text) {
    if (text == endMarker) return u"";
    return ctxt.textStyle(TextType::translation).prefix.value_or(u"") + text;
}

} // namespace

TranslationText::TranslationText(ChantContext& ctxt, const std::u16string& text,
                                 ChantNotationElement* notation, int sourceIndex)
    : TextElement(ctxt, shownText(ctxt, text), TextType::translation,
                  text == endMarker ? "end" : "start", sourceIndex),
      notation(notation), isEndMarker(text == endMarker), padding(ctxt.staffInterval / 2) {}

} // namespace neumora
