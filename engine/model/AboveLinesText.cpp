/*
 * Builds a text set above the staff and tied to one notation, with the al style's prefix, if any,
 * put before the given text.
 */
#include "model/AboveLinesText.h"

#include "drawing/ChantContext.h"

namespace neumora {

// The padding is half a staff interval.
AboveLinesText::AboveLinesText(ChantContext& ctxt, const std::u16string& text,
                               ChantNotationElement* notation, int sourceIndex)
    : TextElement(ctxt, ctxt.textStyle(TextType::al).prefix.value_or(u"") + text, TextType::al,
                  "start", sourceIndex),
      notation(notation), padding(ctxt.staffInterval / 2) {}

} // namespace neumora
