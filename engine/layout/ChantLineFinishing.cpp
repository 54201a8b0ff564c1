/*
 * Finishes a line whose notations already have their positions, adding ledger lines, text
 * placement, episemata and braces. finishLayout walks the line's notations once, in order.
 * Custodes and neumes send ledger spans through addLedgerLine, which joins spans that sit close
 * together. Texts over the staff and translations are kept within the staff, and each note's
 * episemata are laid out and fed to one EpisemaRun. Brace state lives in openBrace: a note's
 * braceStart opens it, handleEndBrace closes it into a visualizer, and finishLayout begins from
 * the previous line's openBrace, so that line is expected to be finished first.
 */
#include "layout/ChantLine.h"

#include "drawing/ChantContext.h"
#include "drawing/CurlyBraceVisualizer.h"
#include "drawing/RoundBraceVisualizer.h"
#include "layout/ChantScore.h"
#include "layout/EpisemaRun.h"
#include "model/AboveLinesText.h"
#include "model/BracePoint.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/HorizontalEpisema.h"
#include "model/Lyric.h"
#include "model/Neume.h"
#include "model/Note.h"
#include "model/TextOnly.h"
#include "model/TranslationText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace neumora {

namespace {

// Only positions at least five steps from the middle in either direction need a ledger line, so 4
// and -4 need none while 5 and -6 do.
bool needsLedgerLine(int staffPosition) {
    return staffPosition >= 5 || staffPosition <= -5;
}

// Ledger lines are drawn on lines: a position in a space takes the line
// between it and the staff.
int ledgerLinePosition(int staffPosition) {
    // For example, 5 stays 5, 6 becomes 5 and -6 becomes -5.
    if (staffPosition % 2 != 0) return staffPosition;
    return staffPosition > 0 ? staffPosition - 1 : staffPosition + 1;
}

// The box of a notation or of a note in line coordinates (a note's box is
// in its neume's).
Rect lineBox(const ChantLayoutElement& element) {
    Rect box = element.bounds;
    // Only a note that belongs to a neume is shifted; any other element's bounds are used
    // unchanged.
    if (const auto* note = dynamic_cast<const Note*>(&element); note && note->neume)
        box.x += note->neume->bounds.x;
    return box;
}

// Left takes the box's left edge, and every other attachment takes its right edge.
double attachmentX(BraceAttachment attachment, const Rect& box) {
    return attachment == BraceAttachment::Left ? box.x : box.right();
}

// The position of the request's note furthest from the staff, on the side
// the neume asked for.
int extremePosition(const Neume& neume, const LedgerLine& request) {
    // The walk starts at request.element and stops after request.endElem, running to the neume's
    // end if endElem is never met. Notes above the staff keep the maximum and notes below keep the
    // minimum. For example, a request at 5 over notes 5, 7 and 6 gives 7. If element is not among
    // the notes, the request's own position is returned.
    int result = request.staffPosition;
    bool inside = false;
    for (const auto& note : neume.notes) {
        if (note.get() == request.element) inside = true;
        if (!inside) continue;
        result = request.staffPosition > 0 ? std::max(result, note->staffPosition)
                                           : std::min(result, note->staffPosition);
        if (note.get() == request.endElem) break;
    }
    return result;
}

// Texts over the staff and translations stay inside the line: x is relative
// to their notation, centred under a right limit when there is one.
void placeNonLyricText(ChantContext& ctxt, TextElement& text, const ChantNotationElement& notation,
                       double staffRight, std::optional<double> rightLimit) {
    // The width is limited only when the staff has a finite right end.
    if (std::isfinite(staffRight)) text.setMaxWidth(ctxt, staffRight);
    const double width = text.bounds.width;
    // With a limit of 40 and a width of 20 the text starts at 10. The right clamp comes first and
    // the left clamp second, so a text wider than the staff starts at the line's left edge.
    double x = rightLimit ? (*rightLimit - width) / 2 : 0;
    if (notation.bounds.x + x + width > staffRight) x = staffRight - width - notation.bounds.x;
    if (notation.bounds.x + x < 0) x = -notation.bounds.x;
    text.bounds.x = x;
}

// The limit is the right edge of the end neume, or of its lyrics when it has any, taken relative
// to the notation. For example, a right edge of 120 with a notation at 80 gives 40. Without an end
// neume the text is not centred and starts at its notation.
std::optional<double> translationRightLimit(const TranslationText& text,
                                            const ChantNotationElement& notation) {
    const ChantNotationElement* end = text.endNeume;
    if (!end) return std::nullopt;
    double right = end->bounds.right();
    const auto lyrics = LyricArray::view(end->lyrics);
    if (std::any_of(lyrics.begin(), lyrics.end(), [](const Lyric* l) { return l != nullptr; }))
        right = LyricArray::getRight(lyrics);
    return right - notation.bounds.x;
}

} // namespace

// extraTextOnlyIndex counts over the score's notations, so the line index i is shifted by
// notationsStartIndex before the two are compared.
bool ChantLine::isRunningText(int i) const {
    return extraTextOnlyIndex && notationsStartIndex + i >= *extraTextOnlyIndex &&
           notationAt(i)->isTextOnly();
}

int ChantLine::numNotationsBeforeRunningText() const {
    if (!extraTextOnlyIndex) return numNotationsOnLine;
    // For example, with running text from score index 12, a line starting at 10 and 5 notations,
    // the result is 2. Running text before the line gives 0, and running text after it gives the
    // full count.
    return std::clamp(*extraTextOnlyIndex - notationsStartIndex, 0, numNotationsOnLine);
}

bool ChantLine::isFirstLine() const {
    // The score appends a line only after its vertical layout.
    return !score || score->lines.empty() || score->lines.front().get() == this;
}

// The line before this one in the score, or null for the first line.
const ChantLine* ChantLine::previousLine() const {
    if (!score || score->lines.empty()) return nullptr;
    const auto& lines = score->lines;
    for (size_t k = 0; k < lines.size(); ++k)
        if (lines[k].get() == this) return k > 0 ? lines[k - 1].get() : nullptr;
    // A line being laid out joins the score afterwards.
    return lines.back().get();
}

// Compares pointers, so only this very element counts, and only within the line's notations.
bool ChantLine::hasAmongNotations(const ChantNotationElement* element) const {
    for (int i = 0; i < numNotationsOnLine; ++i)
        if (notationAt(i) == element) return true;
    return false;
}

// The span is cut at the staff's right end. Only the last span is considered for joining, and only
// when it is at the same position. For example, with a previous end at 100 and a new start at 104
// below the threshold, both ends meet at 102. Overlapping spans have a negative gap and also meet
// at their midpoint.
void ChantLine::addLedgerLine(const ChantContext& ctxt, double x1, double x2, int staffPosition) {
    const int position = ledgerLinePosition(staffPosition);
    x2 = std::min(x2, staffRight);
    if (!ledgerLines.empty()) {
        LedgerLineSpan& previous = ledgerLines.back();
        const double gap = x1 - previous.x2;
        if (previous.staffPosition == position &&
            gap < ctxt.staffInterval * ctxt.minLedgerSeparation) {
            // Two short lines side by side read as one: meet half way.
            previous.x2 += gap / 2;
            x1 -= gap / 2;
        }
    }
    ledgerLines.push_back({x1, x2, position});
}

void ChantLine::finishLayout(ChantContext& ctxt) {
    // Both lists are cleared so that laying out the line again does not add duplicates.
    ledgerLines.clear();
    braces.clear();
    // A brace the line before left open goes on here.
    const ChantLine* previous = previousLine();
    openBrace = previous ? previous->openBrace : nullptr;
    // Every ledger line extends this far past its notes on each side.
    const double ledgerOverhang = ctxt.intraNeumeSpacing;
    auto addCustosLedgerLine = [&](const Custos& c) {
        if (!needsLedgerLine(c.staffPosition)) return;
        addLedgerLine(ctxt, c.bounds.x - ledgerOverhang, c.bounds.right() + ledgerOverhang,
                      c.staffPosition);
    };

    // One run covers the whole line, so episemata on consecutive notes can be handled together
    // across neumes.
    EpisemaRun episemata;
    for (int i = 0; i < numNotationsOnLine; ++i) {
        ChantNotationElement* notation = notationAt(i);
        const int index = notationsStartIndex + i;
        // A custos placed among the notations gets only its ledger line and carries no texts or
        // braces.
        if (const auto* sourceCustos = dynamic_cast<const Custos*>(notation)) {
            addCustosLedgerLine(*sourceCustos);
            continue;
        }

        for (auto& text : notation->alText)
            placeNonLyricText(ctxt, *text, *notation, staffRight, std::nullopt);
        for (auto& text : notation->translationText)
            placeNonLyricText(ctxt, *text, *notation, staffRight,
                              translationRightLimit(*text, *notation));

        // Notations other than neumes take part only through their texts.
        if (!notation->isNeume()) continue;
        auto& neume = static_cast<Neume&>(*notation);
        const double x = neume.bounds.x;
        for (const LedgerLine& request : neume.ledgerLines) {
            // A request that lacks either end note is skipped.
            if (!request.element || !request.endElem) continue;
            const int position = extremePosition(neume, request);
            if (!needsLedgerLine(position)) continue;
            // Note bounds are relative to the neume, so the neume's x is added to both ends.
            addLedgerLine(ctxt, x + request.element->bounds.x - ledgerOverhang,
                          x + request.endElem->bounds.right() + ledgerOverhang, position);
        }
        for (auto& note : neume.notes) {
            // A bar stretched by an earlier layout of the lines starts again
            // from its own note.
            for (auto& episema : note->episemata)
                episema->performLayout(ctxt);
            episemata.addNote(ctxt, *note);
            // The end is handled before the start, so one note can close one brace and open the
            // next. A braceEnd is ignored when no brace is open.
            if (note->braceEnd && openBrace) handleEndBrace(ctxt, *note->braceEnd, *note, index);
            if (note->braceStart) {
                // The score index is recorded so that handleEndBrace can sweep the notations the
                // brace spans.
                note->braceStart->notationIndex = index;
                openBrace = note->braceStart.get();
            }
        }
    }

    // A brace is still open at the end of a line that ends with a custos.
    if (openBrace && custos) {
        const int lastIndex = notationsStartIndex + numNotationsOnLine - 1;
        const auto& notations = score->notations;
        auto at = [&](size_t k) -> ChantNotationElement* {
            return k < notations.size() ? notations[k] : nullptr;
        };
        // The index of the first notation after this line; one accidental is skipped so that the
        // next neume is found.
        size_t next = static_cast<size_t>(std::max(lastIndex + 1, 0));
        ChantNotationElement* nextNotation = at(next);
        if (nextNotation && nextNotation->isAccidental()) nextNotation = at(next + 1);
        const Note* firstNote = nullptr;
        if (nextNotation && nextNotation->isNeume()) {
            const auto& notes = static_cast<const Neume*>(nextNotation)->notes;
            if (!notes.empty()) firstNote = notes.front().get();
        }
        // The next line's first note ends the brace, so it is closed here on the custos. Closing
        // sets openBrace to null, so the next line starts without it and ignores that note's
        // braceEnd.
        if (firstNote && firstNote->braceEnd) {
            handleEndBrace(ctxt, *firstNote->braceEnd, *custos, lastIndex);
        } else {
            // The brace goes on: end it at the custos here and open it again
            // for the next line, whose starting clef takes it.
            const BracePoint& open = *openBrace;
            // These points have no note, so the next line's handleEndBrace starts from its
            // starting clef. ownedBracePoints keeps them alive while openBrace points to the
            // carried one.
            auto end = std::make_unique<BracePoint>(nullptr, open.isAbove, open.shape,
                                                    BraceAttachment::Right);
            auto carried = std::make_unique<BracePoint>(nullptr, open.isAbove, open.shape,
                                                        BraceAttachment::Left);
            handleEndBrace(ctxt, *end, *custos, lastIndex);
            openBrace = carried.get();
            ownedBracePoints.push_back(std::move(end));
            ownedBracePoints.push_back(std::move(carried));
        }
    }

    // A custos of the source among the notations already has its line.
    if (custos && !hasAmongNotations(custos)) addCustosLedgerLine(*custos);
}

// The brace's height starts at staff position 4 above or -4 below and moves outward past every box
// it spans, with a margin of half the intra-neume spacing. Above, the smallest y wins: with a
// start of 10, a box top of 6 and a margin of 2, y becomes 4. Below, the largest bottom plus the
// margin wins.
void ChantLine::handleEndBrace(ChantContext& ctxt, const BracePoint& end,
                               const ChantLayoutElement& endElement, int notationIndex) {
    if (!openBrace) return;
    const BracePoint& start = *openBrace;

    // A brace carried from the line before starts at this line's clef.
    std::optional<Rect> startBox;
    // A start without a recorded index falls back to the end's index, so only the end notation is
    // swept.
    int startIndex = start.notationIndex >= 0 ? start.notationIndex : notationIndex;
    if (start.note) {
        startBox = lineBox(*start.note);
    } else {
        // A noteless start was carried from the line before: the sweep starts at this line's first
        // notation and the box is the clef's, if there is one.
        if (startingClef) startBox = startingClef->bounds;
        startIndex = notationsStartIndex;
    }
    const Rect endBox = lineBox(endElement);

    const double d = ctxt.intraNeumeSpacing / 2;
    double y = ctxt.calculateHeightFromStaffPosition(start.isAbove ? 4 : -4);
    auto include = [&](const Rect& box) {
        if (box.isEmpty()) return;
        y = start.isAbove ? std::min(y, box.y - d) : std::max(y, box.bottom() + d);
    };
    if (startBox) include(*startBox);
    include(endBox);
    const auto& notations = score->notations;
    // The end index is limited to the score's notation count so that the sweep stays in range.
    const int last = std::min(notationIndex, static_cast<int>(notations.size()) - 1);
    for (int k = std::max(startIndex, 0); k <= last; ++k)
        include(notations[static_cast<size_t>(k)]->bounds);

    const double x1 =
        startBox && !startBox->isEmpty() ? attachmentX(start.attachment, *startBox) : staffLeft;
    const double x2 = attachmentX(end.attachment, endBox);
    // The start point's shape decides the visualizer for the whole brace; the accented form is
    // drawn as a curly brace.
    if (start.shape == BraceShape::RoundBrace) {
        braces.push_back(std::make_unique<RoundBraceVisualizer>(ctxt, x1, x2, y, start.isAbove));
    } else {
        braces.push_back(std::make_unique<CurlyBraceVisualizer>(
            ctxt, x1, x2, y, start.isAbove, start.shape == BraceShape::AccentedCurlyBrace));
    }
    // The brace is closed, so a later braceEnd without a new start is ignored.
    openBrace = nullptr;
}

} // namespace neumora
