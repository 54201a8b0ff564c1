/*
 * Implements the layout and drawing that every notation element shares. performLayout resets the
 * element and remeasures its lyrics and texts, then a subclass adds visualizers that grow the
 * bounds. finishLayout then sets the left edge and places the lyrics. createSvgNode wraps the
 * lyrics, the texts and the visualizer nodes in one group, shifted by the element's x.
 */
#include "model/ChantNotationElement.h"

#include "core/Language.h"
#include "core/NumberFormat.h"
#include "drawing/ChantContext.h"
#include "model/AboveLinesText.h"
#include "model/Lyric.h"
#include "model/TranslationText.h"

#include <string_view>

namespace neumora {

ChantNotationElement::ChantNotationElement() = default;
ChantNotationElement::~ChantNotationElement() = default;

// Elements with no texts share one empty static instance, so reading never allocates.
const NotationTexts& ChantNotationElement::texts() const {
    static const NotationTexts none;
    return texts_ ? *texts_ : none;
}

NotationTexts& ChantNotationElement::editTexts() {
    // Storage is created only on the first edit.
    if (!texts_) texts_ = std::make_unique<NotationTexts>();
    return *texts_;
}

void ChantNotationElement::addVisualizer(ChantLayoutElement* element) {
    // The first counted visualizer copies its bounds rather than being united with the empty box;
    // a visualizer that ignores bounds is still drawn.
    if (!element->ignoreBounds) {
        if (bounds.isEmpty())
            bounds = element->bounds.clone();
        else
            bounds.unite(element->bounds);
    }
    visualizers.push_back(element);
}

void ChantNotationElement::performLayout(ChantContext& ctxt) {
    // Visualizer pointers are cleared before the owned storage they may point into.
    calculatedTrailingSpace = trailingSpace.evaluate(ctxt);
    visualizers.clear();
    ownedVisualizers_.clear();
    bounds = Rect();
    // Null entries, for verses without a syllable, are skipped.
    for (auto& lyric : lyrics)
        if (lyric) lyric->recalculateMetrics(ctxt);
    for (auto& text : texts().alText)
        text->recalculateMetrics(ctxt);
    for (auto& text : texts().translationText)
        text->recalculateMetrics(ctxt);
}

void ChantNotationElement::finishLayout(ChantContext& ctxt) {
    bounds.x = 0;
    const Language* language = nullptr;
    if (!lyrics.empty() && lyrics[0]) language = lyrics[0]->language;
    // The language comes from the first verse's lyric, else from the context default; with
    // neither, lyrics are never centred on the neume.
    if (!language) language = ctxt.defaultLanguage;
    bool centerNeume = language && language->centerNeume;
    for (auto& lyric : lyrics) {
        if (!lyric) continue;
        // When centring applies and the vowel segment is wider than the neume plus a staff
        // interval, the lyric's origin goes under the neume's middle. For example, a width of 20,
        // an interval of 10 and a vowel of 35 give x = 10 minus the lyric origin. Otherwise the
        // lyric's origin lines up with the element's origin.
        if (centerNeume && lyric->vowelSegmentWidth > bounds.width + ctxt.staffInterval)
            lyric->bounds.x = bounds.width / 2 - lyric->origin.x;
        else
            lyric->bounds.x = origin.x - lyric->origin.x;
    }
    needsLayout = false;
}

SvgNodePtr ChantNotationElement::createSvgNode(ChantContext& ctxt) {
    // Drawn once per element of a long chant: the child list, the classes
    // and the transform are each made in one allocation.
    std::vector<SvgNodePtr> children;
    // The extra slot is for the notations group.
    children.reserve(lyrics.size() + texts().translationText.size() + texts().alText.size() + 1);
    for (auto& lyric : lyrics)
        if (lyric && !lyric->isHidden()) children.push_back(lyric->createSvgNode(ctxt));
    for (auto& text : texts().translationText)
        children.push_back(text->createSvgNode(ctxt));
    for (auto& text : texts().alText)
        children.push_back(text->createSvgNode(ctxt));
    // The notations group is added only when there are visualizers, and after the texts.
    if (!visualizers.empty()) {
        std::vector<SvgNodePtr> notations;
        notations.reserve(visualizers.size());
        for (ChantLayoutElement* visualizer : visualizers)
            notations.push_back(visualizer->createSvgNodeFor(ctxt, this));
        children.push_back(createNode("g", {{"class", "Notations"}}, std::move(notations)));
    }
    std::string transform;
    transform.reserve(40);
    transform += "translate(";
    appendNumber(transform, bounds.x);
    transform += ",0)";
    // The class attribute reads, for example, "ChantNotationElement Clivis".
    constexpr std::string_view kind = "ChantNotationElement ";
    const std::string_view name = className();
    std::string classes;
    classes.reserve(kind.size() + name.size());
    classes += kind;
    classes += name;
    return createNode("g", {{"class", std::move(classes)}, {"transform", std::move(transform)}},
                      std::move(children));
}

} // namespace neumora
