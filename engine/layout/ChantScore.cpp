#include "layout/ChantScore.h"

#include "core/NumberFormat.h"
#include "drawing/ChantContext.h"
#include "layout/ChantLine.h"
#include "layout/FillingHelpers.h"
#include "model/Annotation.h"
#include "model/Annotations.h"
#include "model/ChantMapping.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/DropCap.h"
#include "model/Lyric.h"
#include "model/Neume.h"
#include "model/Note.h"
#include "model/TitleTexts.h"
#include "model/Titles.h"

namespace neumora {

ChantScore::ChantScore(ChantContext* ctxt, std::vector<std::unique_ptr<ChantMapping>> mappings,
                       bool useDropCap)
    : mappings(std::move(mappings)), useDropCap(useDropCap) {
    if (!ctxt) return;
    titles = std::make_unique<Titles>(*ctxt);
    updateNotations(*ctxt);
}

ChantScore::~ChantScore() = default;

void ChantScore::updateNotations(ChantContext& ctxt) {
    notations.clear();
    notes.clear();
    hasLyrics = hasAboveLinesText = hasTranslations = false;
    startingClef = nullptr;
    int nonNotes = 0;

    for (auto& mapping : mappings) {
        for (auto& owned : mapping->notations) {
            ChantNotationElement* element = owned.get();
            element->score = this;
            element->mapping = mapping.get();
            if (!startingClef) {
                if (element->isNeume()) {
                    startingClef = defaultClef();
                } else if (element->isClef()) {
                    startingClef = static_cast<Clef*>(element);
                    continue;
                }
            }
            notations.push_back(element);
            if (element->hasLyrics()) hasLyrics = true;
            if (!element->texts().alText.empty()) hasAboveLinesText = true;
            if (!element->texts().translationText.empty()) hasTranslations = true;

            auto* neume = element->isNeume() ? static_cast<Neume*>(element) : nullptr;
            if (neume && !neume->notes.empty()) {
                for (auto& note : neume->notes) {
                    note->elementIndex = static_cast<int>(notes.size());
                    note->noteIndex = static_cast<int>(notes.size()) - nonNotes;
                    notes.push_back(note.get());
                }
            } else {
                element->elementIndex = static_cast<int>(notes.size());
                notes.push_back(element);
                ++nonNotes;
            }
        }
    }
    if (!startingClef) startingClef = defaultClef();
    startingClef->elementIndex = -1;
    indexNotations();

    if (useDropCap)
        recreateDropCap(ctxt);
    else
        dropCap = nullptr;
    needsLayout = true;
}

Clef* ChantScore::defaultClef() {
    if (!defaultStartingClef_) defaultStartingClef_ = Clef::defaultClef();
    return defaultStartingClef_.get();
}

void ChantScore::recreateDropCap(ChantContext& ctxt) {
    dropCap = nullptr;
    for (ChantNotationElement* notation : notations) {
        if (!notation->hasLyrics()) continue;
        Lyric* lyric = notation->lyrics.front().get();
        if (!lyric || lyric->spans.empty()) continue;
        if (useDropCap)
            dropCap = lyric->generateDropCap(ctxt);
        else
            lyric->removeDropCap(ctxt);
        notation->needsLayout = true;
        return;
    }
}

void ChantScore::initializeLayout(ChantContext& ctxt) {
    if (dropCap) dropCap->recalculateMetrics(ctxt);
    if (annotation) annotation->recalculateMetrics(ctxt);
}

void ChantScore::performLayout(ChantContext& ctxt, bool force) {
    if (!force && !needsLayout) return;
    ctxt.updateHyphenWidth();
    initializeLayout(ctxt);
    for (size_t i = 0; i < notations.size(); ++i) {
        if (!force && !notations[i]->needsLayout) continue;
        notations[i]->performLayout(ctxt);
    }
    needsLayout = false;
}

void ChantScore::layoutChantLines(ChantContext& ctxt, double width,
                                  const std::function<void(ChantScore&)>& finished) {
    layoutLines(ctxt, width, nullptr);
    if (finished) finished(*this);
}

void ChantScore::layoutChantLines(ChantContext& ctxt, double width, const LineHandler& laidOut) {
    layoutLines(ctxt, width, &laidOut);
}

void ChantScore::layoutLines(ChantContext& ctxt, double width, const LineHandler* laidOut) {
    lines.clear();
    linesLetGo_ = 0;
    overrideTextLeft = annotation && !dropCap ? makeTextLeftFromAnnotation(ctxt) : nullptr;
    if (titles) titles->textLeftReplacement = overrideTextLeft.get();
    double y = width > 0 && titles ? titles->layoutTitles(ctxt, width) : 0;
    makeLookAhead();

    const double spaceBetweenSystems = ctxt.staffInterval * ctxt.spaceBetweenSystems;
    // The start of a line may still touch the two before it (the text of a
    // double bar that ends the line before moves to the new line).
    constexpr size_t linesStillTouched = 2;
    int index = 0;
    do {
        auto line = std::make_unique<ChantLine>(this);
        line->elementIndex = linesLetGo_ + static_cast<int>(lines.size());
        line->buildFromChantNotationIndex(ctxt, index, width);
        // A line always takes a notation while any remain, so this ends.
        index = std::max(index + 1, line->notationsStartIndex + line->numNotationsOnLine);
        line->performLayout(ctxt);
        line->bounds.y = y - line->bounds.y;
        y += line->bounds.height + spaceBetweenSystems;
        lines.push_back(std::move(line));
        if (laidOut) letGoLines(linesStillTouched + 1, *laidOut);
    } while (index < static_cast<int>(notations.size()));

    bounds = Rect(0, 0, lines.back()->bounds.width, y - spaceBetweenSystems);
    if (laidOut) letGoLines(0, *laidOut);
}

void ChantScore::letGoLines(size_t keep, const LineHandler& laidOut) {
    if (lines.size() <= keep) return;
    const size_t count = lines.size() - keep;
    for (size_t k = 0; k < count; ++k)
        laidOut(*lines[k]);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    linesLetGo_ += static_cast<int>(count);
}

void ChantScore::makeLookAhead() {
    lookAhead_.assign(notations.size() + 1, LookAhead{});
    for (size_t k = notations.size(); k-- > 0;) {
        ChantNotationElement* notation = notations[k];
        LookAhead& here = lookAhead_[k];
        here = lookAhead_[k + 1];
        if (!notation->isClef()) here.firstNonClef = static_cast<int>(k);
        if (notation->isNeume() && !notation->hasNoWidth) here.neumeIndex = static_cast<int>(k);
        if (notation->isDivider())
            here.onlyTextUntilDivider = true;
        else if (!filling::isTextOnly(notation))
            here.onlyTextUntilDivider = false;
    }
}

const ChantScore::LookAhead& ChantScore::lookAhead(size_t index) const {
    static const LookAhead nothing;
    return index < lookAhead_.size() ? lookAhead_[index] : nothing;
}

std::unique_ptr<TextLeftRight> ChantScore::makeTextLeftFromAnnotation(ChantContext& ctxt) const {
    std::vector<const TextElement*> texts;
    for (auto& line : annotation->annotations)
        texts.push_back(line.get());
    if (titles && titles->textLeft) texts.push_back(titles->textLeft.get());

    auto merged = std::make_unique<TextLeftRight>(ctxt, u"", TextLeftRight::Side::Left);
    merged->spans.clear();
    merged->text.clear();
    for (const TextElement* text : texts) {
        if (text->spans.empty()) continue;
        if (!merged->spans.empty()) {
            merged->spans.emplace_back(u" \u2022 ");
            merged->text += u" \u2022 ";
        }
        for (const TextSpan& span : text->spans)
            merged->spans.push_back(span.clone());
        merged->text += text->text;
    }
    return merged;
}

std::vector<SvgAttribute> ChantScore::getSvgProps(const ChantContext&) const {
    std::string viewBox = "0 0 ";
    appendNumber(viewBox, bounds.width);
    viewBox += ' ';
    appendNumber(viewBox, bounds.height);
    return {{"xmlns", "http://www.w3.org/2000/svg"},
            {"version", "1.1"},
            {"class", "Cantilex ChantScore"},
            {"width", bounds.width},
            {"height", bounds.height},
            {"viewBox", viewBox}};
}

SvgNodePtr ChantScore::createSvgFrame(ChantContext& ctxt) const {
    // The context keeps its own defs for the next drawing.
    SvgNodePtr defs = ctxt.defsNode->clone();
    defs->appendChild(ctxt.createStyleNode());
    std::vector<SvgNodePtr> pieces;
    pieces.push_back(std::move(defs));
    pieces.push_back(titles ? titles->createSvgNode(ctxt) : createNode("g", {{"class", "Titles"}}));
    std::vector<SvgNodePtr> group;
    group.push_back(createNode("g", {}, std::move(pieces)));
    return createNode("svg", getSvgProps(ctxt), std::move(group));
}

SvgNodePtr ChantScore::createSvgNode(ChantContext& ctxt) {
    SvgNodePtr root = createSvgFrame(ctxt);
    SvgNode& group = *root->children.front();
    for (auto& line : lines)
        group.appendChild(line->createSvgNode(ctxt, 0));
    return root;
}

} // namespace neumora
