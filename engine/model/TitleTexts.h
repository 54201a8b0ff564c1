#pragma once

// The texts of the title block: supertitle, title and subtitle centred over
// the music, and the left and right texts on the line below them.

#include "drawing/TextElement.h"

#include <string>
#include <string_view>

namespace neumora {

// A text that belongs to the whole score rather than to a notation. Its
// markup starts with its style's prefix, like every other kind of text.
class TitleTextElement : public TextElement {
public:
    TitleTextElement(ChantContext& ctxt, const std::u16string& text, TextType textType,
                     std::string_view textAnchor);

    // The space kept below the text; read live, so that a change of the
    // style's size or padding shows at the next layout.
    virtual double padding(const ChantContext& ctxt) const = 0;

protected:
    // The style's padding factor times its size. A padding that is absent,
    // zero or not a number counts as 1.
    double paddingUnit(const ChantContext& ctxt) const;
};

// A centred line of the block, with a third of its style's unit below it.
class CentredTitleText : public TitleTextElement {
public:
    CentredTitleText(ChantContext& ctxt, const std::u16string& text, TextType textType)
        : TitleTextElement(ctxt, text, textType, "middle") {}

    double padding(const ChantContext& ctxt) const override { return paddingUnit(ctxt) / 3; }
};

// The line set above the title.
class Supertitle : public CentredTitleText {
public:
    Supertitle(ChantContext& ctxt, const std::u16string& text)
        : CentredTitleText(ctxt, text, TextType::supertitle) {}
};

// The score's title, centred over the music.
class Title : public CentredTitleText {
public:
    Title(ChantContext& ctxt, const std::u16string& text)
        : CentredTitleText(ctxt, text, TextType::title) {}
};

// The line set below the title.
class Subtitle : public CentredTitleText {
public:
    Subtitle(ChantContext& ctxt, const std::u16string& text)
        : CentredTitleText(ctxt, text, TextType::subtitle) {}
};

// The text set at the left or the right edge of the line below the titles.
// It keeps its natural width: it is never wrapped.
class TextLeftRight : public TitleTextElement {
public:
    enum class Side { Left, Right };

    std::string extraClass; // "textLeft" or "textRight"
    std::string headerKey;  // the GABC header key the text comes from

    TextLeftRight(ChantContext& ctxt, const std::u16string& text, Side side);

    double padding(const ChantContext& ctxt) const override;
    // The side's class goes first: "textLeft textLeftRight".
    std::string getCssClasses() const override;
};

} // namespace neumora
