/*
 * Finishes a filled line: it places texts over the staff and translations, lays episemata out
 * again, and collects ledger lines and braces into the line. run visits the line's notations in
 * order. Brace state passes through open_, which starts from the previous line's openBrace and is
 * stored back into this line's openBrace at the end, so lines must be finished in order. A brace
 * still open at a line-ending custos is either closed by the next notation's first note or split:
 * ended at the custos, with a new left-attached point carried on and owned by the line.
 */
#include "layout/LineFinisher.h"

#include "drawing/ChantContext.h"
#include "drawing/CurlyBraceVisualizer.h"
#include "drawing/RoundBraceVisualizer.h"
#include "layout/ChantLine.h"
#include "layout/ChantScore.h"
#include "model/AboveLinesText.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/Lyric.h"
#include "model/Markings.h"
#include "model/Neume.h"
#include "model/Note.h"
#include "model/TranslationText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace neumora {

namespace {

bool needsLedgerLine(int staffPosition) {
    return staffPosition >= 5 || staffPosition <= -5;
}

// Ledger lines are drawn on lines: a position in a space takes the line
// between it and the staff.
int ledgerLinePosition(int staffPosition) {
    // Odd positions are lines and stay; even ones move one toward the staff: 6 gives 5, -6 gives
    // -5, 7 stays 7.
    if (staffPosition % 2 != 0) return staffPosition;
    return staffPosition > 0 ? staffPosition - 1 : staffPosition + 1;
}

// The box of a notation or of a note in line coordinates (a note's box is
// in its neume's).
Rect lineBox(const ChantLayoutElement& element) {
    Rect box = element.bounds;
    if (const auto* note = dynamic_cast<const Note*>(&element); note && note->neume)
        box.x += note->neume->bounds.x;
    return box;
}

double attachmentX(BraceAttachment attachment, const Rect& box) {
    return attachment == BraceAttachment::Left ? box.x : box.right();
}

// The position of the request's note furthest from the staff, on the side
// the neume asked for.
int extremePosition(const Neume& neume, const LedgerLine& request) {
    // Walks the notes from request.element through endElem, taking the highest position above the
    // staff or the lowest below: notes 5, 7, 6 from a request at 5 give 7.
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
    if (std::isfinite(staffRight)) text.setMaxWidth(ctxt, staffRight);
    const double width = text.bounds.width;
    // Example: a limit of 40 and width 30 centre the text at 5; for a notation at 480 with
    // staffRight 500 the end 515 overflows, so x becomes -10; a text that would then start left of
    // 0 is held at 0.
    double x = rightLimit ? (*rightLimit - width) / 2 : 0;
    if (notation.bounds.x + x + width > staffRight) x = staffRight - width - notation.bounds.x;
    if (notation.bounds.x + x < 0) x = -notation.bounds.x;
    text.bounds.x = x;
}

std::optional<double> translationRightLimit(const TranslationText& text,
                                            const ChantNotationElement& notation) {
    const ChantNotationElement* end = text.endNeume;
    if (!end) return std::nullopt;
    double right = end->bounds.right();
    const auto lyrics = LyricArray::view(end->lyrics);
    // When the end notation has any lyric, the translation reaches the right of its lyrics instead
    // of the notation's box.
    if (std::any_of(lyrics.begin(), lyrics.end(), [](const Lyric* l) { return l != nullptr; }))
        right = LyricArray::getRight(lyrics);
    return right - notation.bounds.x;
}

} // namespace

LineFinisher::LineFinisher(ChantContext& ctxt, ChantLine& line)
    : ctxt_(ctxt), line_(line), ledgerOverhang_(ctxt.intraNeumeSpacing) {}

void LineFinisher::run() {
    // Cleared so finishing a line again does not add duplicates.
    line_.ledgerLines.clear();
    line_.braces.clear();
    // A brace the line before left open goes on here.
    const ChantLine* previous = line_.previousLine();
    open_ = previous ? previous->openBrace : nullptr;

    for (int i = 0; i < line_.numNotationsOnLine; ++i)
        finishNotation(i);
    // A brace still open when the line ends at a custos is closed or split there.
    if (open_ && line_.custos) endBraceAtCustos();
    // A custos of the source among the notations already has its line.
    if (line_.custos && !line_.hasAmongNotations(line_.custos)) addCustosLedgerLine(*line_.custos);
    line_.openBrace = open_;
}

void LineFinisher::finishNotation(int i) {
    ChantNotationElement* notation = line_.notationAt(i);
    // A custos gets only its ledger line, no texts.
    if (const auto* sourceCustos = dynamic_cast<const Custos*>(notation)) {
        addCustosLedgerLine(*sourceCustos);
        return;
    }
    placeTexts(*notation);
    if (!notation->isNeume()) return;
    auto& neume = static_cast<Neume&>(*notation);
    addNeumeLedgerLines(neume);
    finishNotes(neume, line_.notationsStartIndex + i);
}

void LineFinisher::placeTexts(ChantNotationElement& notation) {
    const double staffRight = line_.staffRight;
    for (auto& text : notation.texts().alText)
        placeNonLyricText(ctxt_, *text, notation, staffRight, std::nullopt);
    for (auto& text : notation.texts().translationText)
        placeNonLyricText(ctxt_, *text, notation, staffRight,
                          translationRightLimit(*text, notation));
}

void LineFinisher::addNeumeLedgerLines(const Neume& neume) {
    const double x = neume.bounds.x;
    for (const LedgerLine& request : neume.ledgerLines) {
        if (!request.element || !request.endElem) continue;
        const int position = extremePosition(neume, request);
        if (!needsLedgerLine(position)) continue;
        addLedgerLine(x + request.element->bounds.x - ledgerOverhang_,
                      x + request.endElem->bounds.right() + ledgerOverhang_, position);
    }
}

void LineFinisher::finishNotes(Neume& neume, int index) {
    for (auto& note : neume.notes) {
        // A bar stretched by an earlier layout of the lines starts again
        // from its own note.
        for (auto& episema : note->marks().episemata)
            episema->performLayout(ctxt_);
        episemata_.addNote(ctxt_, *note);
        // The end is handled before the start, so a note can close one brace and open the next; a
        // brace end with nothing open is ignored.
        if (note->marks().braceEnd && open_) closeBrace(*note->marks().braceEnd, *note, index);
        if (note->marks().braceStart) {
            // The index is recorded so closeBrace can scan the notations between the start and the
            // end.
            note->marks().braceStart->notationIndex = index;
            open_ = note->marks().braceStart.get();
        }
    }
}

void LineFinisher::addCustosLedgerLine(const Custos& custos) {
    if (!needsLedgerLine(custos.staffPosition)) return;
    addLedgerLine(custos.bounds.x - ledgerOverhang_, custos.bounds.right() + ledgerOverhang_,
                  custos.staffPosition);
}

void LineFinisher::addLedgerLine(double x1, double x2, int staffPosition) {
    auto& ledgerLines = line_.ledgerLines;
    const int position = ledgerLinePosition(staffPosition);
    // Clipped at the staff's right end.
    x2 = std::min(x2, line_.staffRight);
    if (!ledgerLines.empty()) {
        LedgerLineSpan& previous = ledgerLines.back();
        // Lines at the same position closer than staffInterval times minLedgerSeparation meet at
        // the midpoint: previous ending at 100 and new starting at 104 both become 102; an overlap
        // meets the same way.
        const double gap = x1 - previous.x2;
        if (previous.staffPosition == position &&
            gap < ctxt_.staffInterval * ctxt_.minLedgerSeparation) {
            // Two short lines side by side read as one: meet half way.
            previous.x2 += gap / 2;
            x1 -= gap / 2;
        }
    }
    ledgerLines.push_back({x1, x2, position});
}

void LineFinisher::endBraceAtCustos() {
    Custos& custos = *line_.custos;
    const int lastIndex = line_.notationsStartIndex + line_.numNotationsOnLine - 1;
    NotationSequence& score = *line_.score;
    // The notation after the line, skipping one accidental, decides whether the brace ends right
    // there.
    ChantNotationElement* next = score.notationAt(std::max(lastIndex + 1, 0));
    if (next && next->isAccidental()) next = score.notationAt(std::max(lastIndex + 1, 0) + 1);
    const Note* firstNote = nullptr;
    if (next && next->isNeume()) {
        const auto& notes = static_cast<const Neume*>(next)->notes;
        if (!notes.empty()) firstNote = notes.front().get();
    }
    if (firstNote && firstNote->marks().braceEnd) {
        closeBrace(*firstNote->marks().braceEnd, custos, lastIndex);
        return;
    }
    // The brace goes on: end it at the custos here and open it again for
    // the next line, whose starting clef takes it.
    const BracePoint& open = *open_;
    // The new points are owned by the line through ownedBracePoints, so open_ stays valid while
    // the next line is finished.
    auto end =
        std::make_unique<BracePoint>(nullptr, open.isAbove, open.shape, BraceAttachment::Right);
    auto carried =
        std::make_unique<BracePoint>(nullptr, open.isAbove, open.shape, BraceAttachment::Left);
    closeBrace(*end, custos, lastIndex);
    open_ = carried.get();
    line_.ownedBracePoints.push_back(std::move(end));
    line_.ownedBracePoints.push_back(std::move(carried));
}

void LineFinisher::closeBrace(const BracePoint& end, const ChantLayoutElement& endElement,
                              int notationIndex) {
    if (!open_) return;
    const BracePoint& start = *open_;

    // A brace carried from the line before starts at this line's clef.
    std::optional<Rect> startBox;
    // A start point without a note is a carried point: it begins at the starting clef and the scan
    // starts at the line's first notation.
    int startIndex = start.notationIndex >= 0 ? start.notationIndex : notationIndex;
    if (start.note) {
        startBox = lineBox(*start.note);
    } else {
        if (line_.startingClef) startBox = line_.startingClef->bounds;
        startIndex = line_.notationsStartIndex;
    }
    const Rect endBox = lineBox(endElement);

    const double d = ctxt_.intraNeumeSpacing / 2;
    // y starts at staff position 4 or -4 and is pushed outward past every box by half the
    // intra-neume spacing, so the brace clears the start, the end and each notation between.
    double y = ctxt_.calculateHeightFromStaffPosition(start.isAbove ? 4 : -4);
    auto include = [&](const Rect& box) {
        if (box.isEmpty()) return;
        y = start.isAbove ? std::min(y, box.y - d) : std::max(y, box.bottom() + d);
    };
    if (startBox) include(*startBox);
    include(endBox);
    const auto& notations = line_.score->notations;
    // The scan's end is held inside the score's notations.
    const int last = std::min(notationIndex, static_cast<int>(notations.size()) - 1);
    for (int k = std::max(startIndex, 0); k <= last; ++k)
        include(notations[static_cast<size_t>(k)]->bounds);

    // Without a usable start box the brace starts at the staff's left edge.
    const double x1 = startBox && !startBox->isEmpty() ? attachmentX(start.attachment, *startBox)
                                                       : line_.staffLeft;
    const double x2 = attachmentX(end.attachment, endBox);
    if (start.shape == BraceShape::RoundBrace) {
        line_.braces.push_back(
            std::make_unique<RoundBraceVisualizer>(ctxt_, x1, x2, y, start.isAbove));
    } else {
        line_.braces.push_back(std::make_unique<CurlyBraceVisualizer>(
            ctxt_, x1, x2, y, start.isAbove, start.shape == BraceShape::AccentedCurlyBrace));
    }
    // Clearing open_ here is what lets finishNotes open the next brace.
    open_ = nullptr;
}

} // namespace neumora
