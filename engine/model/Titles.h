#pragma once

#include "drawing/ChantLayoutElement.h"
#include "model/TitleTexts.h"

#include <memory>
#include <optional>
#include <string>

namespace neumora {

// The texts a score may be given for its title block; each is optional.
// Each has an initializer so that callers may name only the texts they give.
struct TitleTexts {
    std::optional<std::u16string> supertitle{};
    std::optional<std::u16string> title{};
    std::optional<std::u16string> subtitle{};
    std::optional<std::u16string> textLeft{};
    std::optional<std::u16string> textRight{};
};

// The block of title texts at the top of the score: supertitle, title and
// subtitle centred (or as their style aligns them), then a left and a right
// text on one line below them.
class Titles : public ChantLayoutElement {
public:
    std::unique_ptr<Supertitle> supertitle;
    std::unique_ptr<Title> title;
    std::unique_ptr<Subtitle> subtitle;
    std::unique_ptr<TextLeftRight> textLeft;
    std::unique_ptr<TextLeftRight> textRight;
    // Set by the score when it merges its annotations into the left text;
    // laid out and written instead of textLeft. Not owned.
    TextLeftRight* textLeftReplacement = nullptr;

    explicit Titles(ChantContext& ctxt, TitleTexts texts = {});

    // Each makes its text from a non-empty text, or removes it.
    void setSupertitle(ChantContext& ctxt, const std::u16string& text);
    void setTitle(ChantContext& ctxt, const std::u16string& text);
    void setSubtitle(ChantContext& ctxt, const std::u16string& text);
    void setTextLeft(ChantContext& ctxt, const std::u16string& text);
    void setTextRight(ChantContext& ctxt, const std::u16string& text);

    bool hasSupertitle() const { return supertitle != nullptr; }
    bool hasTitle() const { return title != nullptr; }
    bool hasSubtitle() const { return subtitle != nullptr; }
    bool hasTextLeft() const { return textLeft != nullptr; }
    bool hasTextRight() const { return textRight != nullptr; }

    // Lays the texts out for a drawing this wide; returns the height they take.
    double layoutTitles(ChantContext& ctxt, double width);
    // The group "Titles", written even when it holds nothing.
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;

private:
    // The left text that is laid out and written: the replacement when set.
    TextLeftRight* leftText() const;
};

} // namespace neumora
