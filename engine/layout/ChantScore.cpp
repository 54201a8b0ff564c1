/*
 * Builds a score from chant mappings and lays it out as a stack of lines. The mappings come either
 * all at once or one at a time from a reader. Each mapping's notations are appended to a flat
 * notations list and a notes list that the lines index into. With a reader, notations are read,
 * and then laid out, only as far as line building asks through hasNotation. When lines are handed
 * to a LineHandler, finished lines and the mappings wholly behind them are released to bound
 * memory; their slots in notations and notes become null so later indices stay valid.
 */
#include "layout/ChantScore.h"

#include "core/NumberFormat.h"
#include "drawing/ChantContext.h"
#include "gabc/GabcReader.h"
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
#include "model/TranslationText.h"

#include <algorithm>

namespace neumora {

// Every mapping is given at once; with no context the mappings are kept but not taken, and no
// titles are made.
ChantScore::ChantScore(ChantContext* ctxt, std::vector<std::unique_ptr<ChantMapping>> mappings,
                       bool useDropCap)
    : mappings(std::move(mappings)), useDropCap(useDropCap) {
    if (!ctxt) return;
    titles = std::make_unique<Titles>(*ctxt);
    updateNotations(*ctxt);
}

// Reads only as far as the starting clef and, when an initial is wanted, the first lyric with
// spans; the rest is read on demand. A reader that runs dry is reset, which ends streaming
// everywhere else.
ChantScore::ChantScore(ChantContext& ctxt, std::unique_ptr<GabcReader> reader, bool useDropCap)
    : useDropCap(useDropCap), ctxt_(&ctxt), reader_(std::move(reader)) {
    titles = std::make_unique<Titles>(ctxt);
    // The starting clef is the first clef before any neume, and the initial
    // takes the first syllable's letter.
    while (reader_ && (!startingClef || (useDropCap && !dropCapFound_))) {
        std::unique_ptr<ChantMapping> mapping = reader_->next();
        if (!mapping) {
            reader_.reset();
            break;
        }
        appendMapping(std::move(mapping));
    }
    startNotations(ctxt);
}

ChantScore::~ChantScore() = default;

// Clears every derived list and flag, then takes all mappings again in order, so it can follow
// edits to the mappings.
void ChantScore::updateNotations(ChantContext& ctxt) {
    notations.clear();
    notes.clear();
    hasLyrics = hasAboveLinesText = hasTranslations = false;
    startingClef = nullptr;
    indexed_ = false;
    nonNotes_ = 0;
    for (auto& mapping : mappings)
        takeNotations(*mapping);
    startNotations(ctxt);
}

// The index of the first new notation is taken before they are appended, so only those get indexed
// once indexing has begun.
void ChantScore::appendMapping(std::unique_ptr<ChantMapping> mapping) {
    const size_t first = notations.size();
    takeNotations(*mapping);
    mappings.push_back(std::move(mapping));
    if (indexed_) indexNotationsFrom(first);
}

// The first clef before any neume becomes the starting clef and stays out of the notations list;
// if a neume comes first, the shared default clef is used instead.
void ChantScore::takeNotations(ChantMapping& mapping) {
    for (auto& owned : mapping.notations) {
        ChantNotationElement* element = owned.get();
        element->score = this;
        element->mapping = &mapping;
        if (!startingClef) {
            if (element->isNeume()) {
                startingClef = defaultClef();
            } else if (element->isClef()) {
                startingClef = static_cast<Clef*>(element);
                continue;
            }
        }
        notations.push_back(element);
        if (element->hasLyrics()) {
            hasLyrics = true;
            const Lyric* lyric = element->lyrics.front().get();
            if (lyric && !lyric->spans.empty()) dropCapFound_ = true;
        }
        if (!element->texts().alText.empty()) hasAboveLinesText = true;
        if (!element->texts().translationText.empty()) hasTranslations = true;

        // A neume's notes each take a slot in notes, while any other element, or a neume with no
        // notes, takes one slot itself. noteIndex counts notes only: after one non-note and a
        // neume of two notes, the notes have elementIndex 1 and 2 but noteIndex 0 and 1.
        auto* neume = element->isNeume() ? static_cast<Neume*>(element) : nullptr;
        if (neume && !neume->notes.empty()) {
            for (auto& note : neume->notes) {
                note->elementIndex = static_cast<int>(notes.size());
                note->noteIndex = static_cast<int>(notes.size()) - nonNotes_;
                notes.push_back(note.get());
            }
        } else {
            element->elementIndex = static_cast<int>(notes.size());
            notes.push_back(element);
            ++nonNotes_;
        }
    }
}

// Runs after notations change: the starting clef sits outside the notes list (index -1), and the
// look-ahead caches are emptied because their answers depend on the list.
void ChantScore::startNotations(ChantContext& ctxt) {
    if (!startingClef) startingClef = defaultClef();
    startingClef->elementIndex = -1;
    indexNotations();
    indexed_ = true;
    firstNonClef_.clear();
    textUntil_.clear();

    if (useDropCap)
        recreateDropCap(ctxt);
    else
        dropCap = nullptr;
    needsLayout = true;
}

bool ChantScore::hasNotation(int index) {
    if (index < 0) return false;
    // reach reads until index + 2 notations exist, so the notation after the one asked about is
    // also there when the input has it.
    reach(static_cast<size_t>(index));
    return static_cast<size_t>(index) < notations.size();
}

void ChantScore::reach(size_t index) {
    if (reader_) readOn(index + 2);
}

// Needs a live reader. A placed holder waits only while it lies inside the requested count; an
// unplaced one waits if any of its translation texts is an end marker.
bool ChantScore::waitsForLaterWord(size_t count) const {
    // A translation's end is marked in a later word: until another
    // translation begins, the last one may still end there.
    const ChantNotationElement* holder = reader_->reading().translationHolder;
    if (!holder) return false;
    if (holder->score == this && holder->notationIndex >= 0)
        return static_cast<size_t>(holder->notationIndex) < count;
    // The notation that ends one must be among the notations too, since a
    // line compares their places.
    const auto& texts = holder->texts().translationText;
    return std::any_of(texts.begin(), texts.end(),
                       [](const auto& text) { return text && text->isEndMarker; });
}

void ChantScore::readOn(size_t count) {
    // Returns early only when enough notations exist and no translation is still waiting.
    if (!reader_ || (notations.size() >= count && !waitsForLaterWord(count))) return;
    while (notations.size() < count || waitsForLaterWord(count)) {
        std::unique_ptr<ChantMapping> mapping = reader_->next();
        if (!mapping) {
            reader_.reset();
            break;
        }
        appendMapping(std::move(mapping));
    }
    // layingOut_ stops re-entry when a notation's own layout reads further; layOutRead's loop
    // picks those notations up instead.
    if (layoutBegun_ && !layingOut_) layOutRead();
}

void ChantScore::layOutRead() {
    // What a notation's layout reads on is laid out after it, in order.
    layingOut_ = true;
    const ChantContext::GlyphStage stage =
        ctxt_->setGlyphStage(ChantContext::GlyphStage::notations);
    while (laidOut_ < notations.size()) {
        ChantNotationElement* notation = notations[laidOut_++];
        if (notation->needsLayout) notation->performLayout(*ctxt_);
    }
    ctxt_->setGlyphStage(stage);
    layingOut_ = false;
}

Clef* ChantScore::defaultClef() {
    // Created once and owned by the score; every later call returns the same clef.
    if (!defaultStartingClef_) defaultStartingClef_ = Clef::defaultClef();
    return defaultStartingClef_.get();
}

// Only the first notation whose first lyric has spans gets the initial; it is marked for layout
// because its lyric changes.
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
    // Once streaming has begun, this path stays even after the reader is gone. The context pointer
    // is kept for later reads, and only notations not yet laid out are handled, so force does not
    // redo earlier ones.
    if (reader_ || layoutBegun_) {
        // Read a piece at a time: the notations are laid out as they come.
        ctxt_ = &ctxt;
        layoutBegun_ = true;
        layOutRead();
        needsLayout = false;
        return;
    }
    for (size_t i = 0; i < notations.size(); ++i) {
        if (!force && !notations[i]->needsLayout) continue;
        notations[i]->performLayout(ctxt);
    }
    needsLayout = false;
}

void ChantScore::layoutChantLines(ChantContext& ctxt, double width,
                                  const std::function<void(ChantScore&)>& finished) {
    // Every line stays in lines, and the callback sees the whole score.
    layoutLines(ctxt, width, nullptr);
    if (finished) finished(*this);
}

void ChantScore::layoutChantLines(ChantContext& ctxt, double width, const LineHandler& laidOut) {
    layoutLines(ctxt, width, &laidOut);
}

void ChantScore::layoutLines(ChantContext& ctxt, double width, const LineHandler* laidOut) {
    lines.clear();
    linesLetGo_ = 0;
    // The annotation is merged into a left text only when there is no initial, and titles draw
    // that in place of their own.
    overrideTextLeft = annotation && !dropCap ? makeTextLeftFromAnnotation(ctxt) : nullptr;
    if (titles) titles->textLeftReplacement = overrideTextLeft.get();
    // Titles are laid out only for a positive width; their height is where the first line starts.
    double y = width > 0 && titles ? titles->layoutTitles(ctxt, width) : 0;
    firstNonClef_.clear();
    textUntil_.clear();

    const double spaceBetweenSystems = ctxt.staffInterval * ctxt.spaceBetweenSystems;
    // The start of a line may still touch the two before it (the text of a
    // double bar that ends the line before moves to the new line).
    constexpr size_t linesStillTouched = 2;
    int index = 0;
    do {
        auto line = std::make_unique<ChantLine>(this);
        // Lines already let go still count, so elements keep numbering on from them.
        line->elementIndex = linesLetGo_ + static_cast<int>(lines.size());
        line->buildFromChantNotationIndex(ctxt, index, width);
        // A line always takes a notation while any remain, so this ends.
        index = std::max(index + 1, line->notationsStartIndex + line->numNotationsOnLine);
        line->performLayout(ctxt);
        // The line's bounds.y holds its top, which is negative above the staff, so subtracting it
        // puts that top at y: at y 100 with a top of -40, bounds.y becomes 140.
        line->bounds.y = y - line->bounds.y;
        y += line->bounds.height + spaceBetweenSystems;
        lines.push_back(std::move(line));
        // Keeps the current line and the two before it; older lines go to the handler.
        if (laidOut) letGoLines(linesStillTouched + 1, *laidOut);
    } while (hasNotation(index));

    // The last line's width is used, and the final gap between systems is dropped from the height;
    // a line always exists here because the loop runs at least once.
    bounds = Rect(0, 0, lines.back()->bounds.width, y - spaceBetweenSystems);
    // Hands over every remaining line, so lines ends up empty and a later createSvgNode draws no
    // lines.
    if (laidOut) letGoLines(0, *laidOut);
}

void ChantScore::letGoLines(size_t keep, const LineHandler& laidOut) {
    // Hands the oldest lines, oldest first, to the handler and drops them.
    if (lines.size() <= keep) return;
    const size_t count = lines.size() - keep;
    for (size_t k = 0; k < count; ++k)
        laidOut(*lines[k]);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    linesLetGo_ += static_cast<int>(count);
    // A brace still open may reach back to a note of any line before.
    if (!lines.empty() && !lines.back()->openBrace)
        letGoNotationsBefore(lines.front()->notationsStartIndex);
}

void ChantScore::letGoNotationsBefore(int index) {
    // Only in streaming layout, and never past laidOut_, so notations not yet laid out are not
    // released.
    if (!ctxt_ || index <= 0) return;
    const size_t end = std::min(static_cast<size_t>(index), laidOut_);
    // The clefs in force for what is kept, and the score's own, stay.
    const Clef* inForce = clefAt(static_cast<int>(end) - 1);
    // A mapping's notations are in order: its last placed one tells.
    const auto lastPlaced = [](const ChantMapping& mapping) {
        for (auto it = mapping.notations.rbegin(); it != mapping.notations.rend(); ++it)
            if (*it && (*it)->notationIndex >= 0) return (*it)->notationIndex;
        return -1;
    };
    // Only a leading run of mappings can go: the first one whose last placed notation reaches end
    // stops the count. A mapping with no placed notation gives -1 and is counted.
    size_t count = 0;
    while (count < mappings.size() && lastPlaced(*mappings[count]) < static_cast<int>(end))
        ++count;
    if (count == 0) return;
    for (size_t m = 0; m < count; ++m) {
        for (auto& notation : mappings[m]->notations) {
            if (!notation) continue;
            // The clef in force at the kept notations and the starting clef outlive their mapping
            // in keptClefs_.
            if (notation.get() == inForce || notation.get() == startingClef) {
                notation->mapping = nullptr;
                keptClefs_.push_back(std::move(notation));
                continue;
            }
            // The initial is owned by a lyric, so the pointer is cleared before that lyric is
            // destroyed.
            if (dropCap && notation->hasLyrics())
                for (const auto& lyric : notation->lyrics)
                    if (lyric && lyric->dropCap.get() == dropCap) dropCap = nullptr;
            // Slots are nulled rather than erased, so notationIndex and elementIndex values
            // elsewhere keep pointing at the right places.
            if (notation->notationIndex >= 0) {
                notations[static_cast<size_t>(notation->notationIndex)] = nullptr;
                auto* neume = notation->isNeume() ? static_cast<Neume*>(notation.get()) : nullptr;
                if (neume && !neume->notes.empty()) {
                    for (auto& note : neume->notes)
                        if (note->elementIndex)
                            notes[static_cast<size_t>(*note->elementIndex)] = nullptr;
                } else if (notation->elementIndex) {
                    notes[static_cast<size_t>(*notation->elementIndex)] = nullptr;
                }
            }
        }
    }
    // Destroys the released mappings and, with them, their remaining notations.
    mappings.erase(mappings.begin(), mappings.begin() + static_cast<std::ptrdiff_t>(count));
    // Of the clefs kept before, only those still in force stay.
    std::erase_if(keptClefs_, [&](const std::unique_ptr<ChantNotationElement>& clef) {
        return clef.get() != inForce && clef.get() != startingClef;
    });
}

ChantScore::LookAhead ChantScore::lookAhead(size_t index) {
    LookAhead ahead;
    const ChantNotationElement* neume = nextNeume(static_cast<int>(index) - 1);
    ahead.neumeIndex = neume ? neume->notationIndex : -1;
    ahead.firstNonClef = firstNonClef_.find(
        *this, index, [](const ChantNotationElement& notation) { return !notation.isClef(); });
    // Scans from index for the first divider or notation that is not text only; text, text,
    // divider gives true, while text then a neume gives false, as does no text at all before a
    // neume.
    const int stop = textUntil_.find(*this, index, [](const ChantNotationElement& notation) {
        return notation.isDivider() || !filling::isTextOnly(&notation);
    });
    ahead.onlyTextUntilDivider = stop < 0 || notations[static_cast<size_t>(stop)]->isDivider();
    return ahead;
}

// Needs an annotation. Texts without spans are skipped, the rest are joined by a bullet, and spans
// are cloned so the merged text owns its copies.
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
    // The viewBox matches width and height, so one unit in layout is one SVG unit.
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
    // An empty Titles group stands in when the score has no titles.
    pieces.push_back(titles ? titles->createSvgNode(ctxt) : createNode("g", {{"class", "Titles"}}));
    std::vector<SvgNodePtr> group;
    group.push_back(createNode("g", {}, std::move(pieces)));
    return createNode("svg", getSvgProps(ctxt), std::move(group));
}

SvgNodePtr ChantScore::createSvgNode(ChantContext& ctxt) {
    SvgNodePtr root = createSvgFrame(ctxt);
    SvgNode& group = *root->children.front();
    // Lines are appended after defs and titles in that single group.
    for (auto& line : lines)
        group.appendChild(line->createSvgNode(ctxt, 0));
    return root;
}

} // namespace neumora
