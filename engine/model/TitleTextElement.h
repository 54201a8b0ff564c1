#pragma once

#include "drawing/TextElement.h"

#include <string>

namespace neumora {

// A text that belongs to the whole score rather than to a notation. Its
// markup starts with its style's prefix, like every other kind of text.
class TitleTextElement : public TextElement {
public:
    TitleTextElement(ChantContext& ctxt, const std::u16string& text, TextType textType,
                     std::string textAnchor);

    // The space kept below the text; read live, so that a change of the
    // style's size or padding shows at the next layout.
    virtual double padding(const ChantContext& ctxt) const = 0;

protected:
    // The style's padding factor times its size. A padding that is absent,
    // zero or not a number counts as 1.
    double paddingUnit(const ChantContext& ctxt) const;
};

} // namespace neumora
