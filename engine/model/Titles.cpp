/*
 * Owns the score's title texts and stacks them: supertitle, title and subtitle from the top, each
 * given the width as its maximum and aligned by its style, then the left and right texts on one
 * line below. A setter given an empty string drops that text. layoutTitles fixes positions and
 * returns the height, and createSvgNode writes whichever texts exist, with the replacement left
 * text in place of textLeft.
 */
#include "model/Titles.h"

#include "drawing/ChantContext.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace neumora {

namespace {

template <class Kind>
void makeOrClear(std::unique_ptr<Kind>& element, ChantContext& ctxt, const std::u16string& text) {
    // An empty text yields nullptr, dropping any element made before.
    element = text.empty() ? nullptr : std::make_unique<Kind>(ctxt, text);
}

std::unique_ptr<TextLeftRight> makeSide(ChantContext& ctxt, const std::u16string& text,
                                        TextLeftRight::Side side) {
    if (text.empty()) return nullptr;
    return std::make_unique<TextLeftRight>(ctxt, text, side);
}

// Puts a centred text where its style's alignment asks.
void placeHorizontally(const ChantContext& ctxt, TitleTextElement& element, double width) {
    // A missing alignment, or any value other than left or right, centres the text.
    const std::optional<std::string>& alignment =
        ctxt.textStyle(element.textType.value_or(TextType::title)).alignment;
    if (alignment == "left") {
        element.textAnchor = "start";
        element.bounds.x = 0;
    } else if (alignment == "right") {
        element.textAnchor = "end";
        element.bounds.x = width;
    } else {
        element.textAnchor = "middle";
        element.bounds.x = width / 2;
    }
}

} // namespace

Titles::Titles(ChantContext& ctxt, TitleTexts texts) {
    bounds = Rect(0, 0, 0, 0);
    setSupertitle(ctxt, texts.supertitle.value_or(u""));
    setTitle(ctxt, texts.title.value_or(u""));
    setSubtitle(ctxt, texts.subtitle.value_or(u""));
    setTextLeft(ctxt, texts.textLeft.value_or(u""));
    setTextRight(ctxt, texts.textRight.value_or(u""));
}

void Titles::setSupertitle(ChantContext& ctxt, const std::u16string& text) {
    makeOrClear(supertitle, ctxt, text);
}

void Titles::setTitle(ChantContext& ctxt, const std::u16string& text) {
    makeOrClear(title, ctxt, text);
}

void Titles::setSubtitle(ChantContext& ctxt, const std::u16string& text) {
    makeOrClear(subtitle, ctxt, text);
}

void Titles::setTextLeft(ChantContext& ctxt, const std::u16string& text) {
    textLeft = makeSide(ctxt, text, TextLeftRight::Side::Left);
}

void Titles::setTextRight(ChantContext& ctxt, const std::u16string& text) {
    textRight = makeSide(ctxt, text, TextLeftRight::Side::Right);
}

TextLeftRight* Titles::leftText() const {
    return textLeftReplacement ? textLeftReplacement : textLeft.get();
}

double Titles::layoutTitles(ChantContext& ctxt, double width) {
    // The group's box restarts at zero on each call, so a repeated layout does not keep the
    // previous extent.
    bounds = Rect(0, 0, 0, 0);
    double y = 0;

    // Each text's box joins the group's with its top at y; its bounds.y then
    // becomes its first baseline, where the text element is written.
    auto settle = [&](TitleTextElement& element) {
        element.bounds.y = y;
        bounds.unite(element.bounds);
        element.bounds.y += element.origin.y;
    };

    TitleTextElement* centred[] = {supertitle.get(), title.get(), subtitle.get()};
    for (TitleTextElement* element : centred) {
        if (!element) continue;
        // Between two centred texts lies the padding of both.
        if (y != 0) y += element->padding(ctxt);
        element->recalculateMetrics(ctxt);
        element->setMaxWidth(ctxt, width);
        placeHorizontally(ctxt, *element, width);
        settle(*element);
        y += element->bounds.height + element->padding(ctxt);
    }

    // The left and right texts share one line and keep their natural width.
    double height = y;
    // The left text's x is left as it is, and both side texts put their tops at the same y, after
    // the last centred text's padding.
    if (TextLeftRight* left = leftText()) {
        left->recalculateMetrics(ctxt);
        settle(*left);
        height = y + left->bounds.height + left->padding(ctxt);
    }
    if (textRight) {
        textRight->recalculateMetrics(ctxt);
        textRight->bounds.x = width;
        settle(*textRight);
        // The taller side decides: with y 40, a left text of 10 plus 2 and a right text of 14 plus
        // 2 give 56, and with no side text the height stays y.
        height = std::max(height, y + textRight->bounds.height + textRight->padding(ctxt));
    }
    return height;
}

SvgNodePtr Titles::createSvgNode(ChantContext& ctxt) {
    std::vector<SvgNodePtr> children;
    // This order sets the order of the written nodes; null entries are skipped, so the group may
    // be empty.
    TextElement* texts[] = {supertitle.get(), title.get(), subtitle.get(), leftText(),
                            textRight.get()};
    for (TextElement* text : texts)
        if (text) children.push_back(text->createSvgNode(ctxt));
    return createNode("g", {{"class", "Titles"}}, std::move(children));
}

} // namespace neumora
