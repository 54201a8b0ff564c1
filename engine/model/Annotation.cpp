/*
 * Builds one annotation line, anchored at its middle, with the annotation style's prefix before
 * the text.
 */
#include "model/Annotation.h"

#include "drawing/ChantContext.h"

namespace neumora {

// Padding is the style's padding in staff intervals, so 0.5 at an interval of 10 gives 5, and 0
// when the style sets none.
Annotation::Annotation(ChantContext& ctxt, const std::u16string& text)
    : TextElement(ctxt, ctxt.textStyle(TextType::annotation).prefix.value_or(u"") + text,
                  TextType::annotation, "middle"),
      padding(ctxt.staffInterval * ctxt.textStyle(TextType::annotation).padding.value_or(0)) {}

} // namespace neumora
