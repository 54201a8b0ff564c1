#pragma once

#include "drawing/ChantLayoutElement.h"
#include "drawing/SvgSource.h"
#include "model/TrailingSpace.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

class AboveLinesText;
class ChantLine;
class ChantMapping;
class Lyric;
class NotationSequence;
class TranslationText;

// The texts over the staff and the translation lines of one element; shared
// because a neume also lists the above-lines texts that its notes own. Few
// elements have any, so an element keeps them apart, behind one pointer.
struct NotationTexts {
    std::vector<std::shared_ptr<AboveLinesText>> alText;
    std::vector<std::shared_ptr<TranslationText>> translationText;
};

// Everything that stands on a staff: clefs, neumes, custodes, dividers,
// accidentals, and the two content-free places (text only, line break).
// It keeps the layout contract: performLayout empties and measures, the kind
// adds its visualizers, finishLayout puts the left edge at 0 and centres the
// lyrics under the origin.
class ChantNotationElement : public ChantLayoutElement, public SvgSource {
public:
    double leadingSpace = 0;
    TrailingSpace trailingSpace = DefaultTrailingSpace;
    double calculatedTrailingSpace = 0;

    // One lyric per verse; an entry may be null where a verse has none.
    std::vector<std::unique_ptr<Lyric>> lyrics;

    // The score the element stands in, and its place there (-1 outside it).
    NotationSequence* score = nullptr;
    ChantLine* line = nullptr;

    // What the element draws, in drawing order. Visualizers made for this
    // layout only are owned here; notes and markings are owned by the model.
    std::vector<ChantLayoutElement*> visualizers;

    std::u16string sourceGabc;
    ChantNotationElement* firstWithNoWidth = nullptr;
    ChantMapping* mapping = nullptr;
    int sourceIndex = 0;
    int notationIndex = -1;
    std::optional<int> elementIndex;
    // The flags last, side by side: there are many elements.
    bool keepWithNext = false;
    bool needsLayout = true;
    bool firstOfSyllable = false;
    bool firstOfParentheses = false;
    bool hasNoWidth = false;
    bool allowLineBreakBeforeNext = false;

    ChantNotationElement();
    ~ChantNotationElement() override;
    ChantNotationElement(const ChantNotationElement&) = delete;
    ChantNotationElement& operator=(const ChantNotationElement&) = delete;

    // The class name the drawing and the inspector show ("Punctum", "DoClef").
    virtual const char* className() const = 0;

    virtual bool isClef() const { return false; }
    virtual bool isNeume() const { return false; }
    virtual bool isDivider() const { return false; }
    virtual bool resetsAccidentals() const { return false; }
    virtual bool isAccidental() const { return false; }
    // Kinds the line layout asks about often, answered without a cast.
    virtual bool isTextOnly() const { return false; }
    virtual bool isCustos() const { return false; }
    virtual bool isLineBreak() const { return false; }
    virtual bool isDoubleBar() const { return false; }

    bool hasLyrics() const { return !lyrics.empty(); }
    // The element's texts, empty when it has none.
    const NotationTexts& texts() const;
    // The texts to change, made when the element had none.
    NotationTexts& editTexts();

    // Grows the bounds by the element's bounds (unless it ignores bounds) and
    // appends it to the drawing order.
    void addVisualizer(ChantLayoutElement* element);
    template <class T> T* addVisualizer(std::unique_ptr<T> element) {
        T* raw = element.get();
        ownedVisualizers_.push_back(std::move(element));
        addVisualizer(static_cast<ChantLayoutElement*>(raw));
        return raw;
    }

    virtual void performLayout(ChantContext& ctxt);
    virtual void resetDependencies() {}
    virtual void finishLayout(ChantContext& ctxt);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;

    std::optional<int> getSourceIndex() const override { return sourceIndex; }
    std::optional<int> getElementIndex() const override { return elementIndex; }

private:
    std::vector<std::unique_ptr<ChantLayoutElement>> ownedVisualizers_;
    std::unique_ptr<NotationTexts> texts_;
};

} // namespace neumora
