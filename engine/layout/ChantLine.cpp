/*
 * Holds one line of a chant score: a slice of the score's notations from notationsStartIndex, plus
 * its starting clef, custos, ledger lines and braces. buildFromChantNotationIndex fills,
 * justifies, centers and finishes the line, handing each step to a helper class that works on this
 * line. performLayout runs the vertical layout separately. The other methods answer what those
 * helpers ask: which notations are running text, which line comes before, and how much room is
 * left on the right. createSvgNode draws the result.
 */
#include "layout/ChantLine.h"

#include "core/NumberFormat.h"
#include "drawing/BraceVisualizer.h"
#include "drawing/ChantContext.h"
#include "layout/ChantScore.h"
#include "layout/FillingHelpers.h"
#include "layout/LineFiller.h"
#include "layout/LineFinisher.h"
#include "layout/LineJustifier.h"
#include "layout/LineVerticalLayout.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/DropCap.h"
#include "model/Lyric.h"
#include "model/Markings.h"

#include <algorithm>
#include <limits>

namespace neumora {

using namespace filling;

ChantLine::ChantLine(ChantScore* score) : score(score) {}

ChantLine::~ChantLine() = default;

// The steps run in this order because the filler records the gaps that justifying may condense,
// and dividers are centered before the finisher runs.
void ChantLine::buildFromChantNotationIndex(ChantContext& ctxt, int startIndex, double width) {
    LineFiller(ctxt, *this).fill(startIndex, width);
    // An unbounded line has nothing to fit into: it is never condensed.
    CondensableSpaces noSpaces;
    justifyElements(ctxt, justify, width > 0 ? condensableSpaces : noSpaces);
    // The gaps serve only the filling and the justifying: a score keeps all
    // its lines, so their room is given back now.
    condensableSpaces = CondensableSpaces();
    centerDividers();
    finishLayout(ctxt);
}

void ChantLine::justifyElements(ChantContext& ctxt, bool justify, CondensableSpaces& spaces) {
    LineJustifier(*this).justifyElements(ctxt, justify, spaces);
}

void ChantLine::centerDividers() {
    LineJustifier(*this).centerDividers();
}

void ChantLine::finishLayout(ChantContext& ctxt) {
    LineFinisher(ctxt, *this).run();
}

void ChantLine::performLayout(ChantContext& ctxt) {
    LineVerticalLayout(ctxt, *this).run();
}

ChantNotationElement* ChantLine::notationAt(int i) const {
    // i counts from the line's first notation; the score's own index is notationsStartIndex + i.
    return score->notations[static_cast<size_t>(notationsStartIndex + i)];
}

bool ChantLine::isLastLine() const {
    // A line is the last when the score has no notation after its final one.
    return !score->hasNotation(notationsStartIndex + numNotationsOnLine);
}

bool ChantLine::isRunningText(int i) const {
    // Running text is the text-only notations at or past the score index extraTextOnlyIndex.
    return extraTextOnlyIndex && notationsStartIndex + i >= *extraTextOnlyIndex &&
           notationAt(i)->isTextOnly();
}

int ChantLine::numNotationsBeforeRunningText() const {
    if (!extraTextOnlyIndex) return numNotationsOnLine;
    // Take a line starting at 10 with 5 notations: running text from 12 gives 2, from 8 gives 0,
    // and from 20 gives 5.
    return std::clamp(*extraTextOnlyIndex - notationsStartIndex, 0, numNotationsOnLine);
}

bool ChantLine::isFirstLine() const {
    // The score appends a line only after its vertical layout, and keeps
    // the first one until it has been handed over.
    return !score || score->lines.empty() ||
           (score->linesLetGo() == 0 && score->lines.front().get() == this);
}

const ChantLine* ChantLine::previousLine() const {
    if (!score || score->lines.empty()) return nullptr;
    const auto& lines = score->lines;
    // The score numbers its lines as it adds them, the line being laid out
    // with the next number, and counts those it let go from the front: no
    // search for the many lines of a long chant.
    const int kept = elementIndex - score->linesLetGo();
    const size_t at = static_cast<size_t>(kept);
    // With 3 lines let go and elementIndex 7, kept is 4. If lines[4] is this line, lines[3] is the
    // one before it.
    if (kept >= 0 && at < lines.size() && lines[at].get() == this)
        return at > 0 ? lines[at - 1].get() : nullptr;
    // This line is not stored yet but is numbered right after the score's last line, so that line
    // comes before it.
    if (kept > 0 && at == lines.size() && lines.back()->elementIndex == elementIndex - 1)
        return lines.back().get();
    // When the numbering does not match, the lines are searched one by one.
    for (size_t k = 0; k < lines.size(); ++k)
        if (lines[k].get() == this) return k > 0 ? lines[k - 1].get() : nullptr;
    // A line being laid out joins the score afterwards.
    return lines.back().get();
}

bool ChantLine::hasAmongNotations(const ChantNotationElement* element) const {
    for (int i = 0; i < numNotationsOnLine; ++i)
        if (notationAt(i) == element) return true;
    return false;
}

ChantNotationElement* ChantLine::neumeBefore(int index) const {
    // Finds the nearest notation on this line before score index `index` that is not text only.
    // When there is none, it falls back to the starting clef, which may be null.
    for (int k = index - 1; k >= notationsStartIndex; --k) {
        ChantNotationElement* notation = score->notations[static_cast<size_t>(k)];
        if (!isTextOnly(notation)) return notation;
    }
    return startingClef.get();
}

void ChantLine::dropGapsPastEnd() {
    // Gaps of notations that went to the next line no longer condense this one.
    while (!condensableSpaces.empty() && condensableSpaces.back().notation->notationIndex >=
                                             notationsStartIndex + numNotationsOnLine)
        condensableSpaces.pop();
}

bool ChantLine::custosStandsAfter(const ChantNotationElement* last) const {
    if (!custos) return false;
    // An automatic custos, or one with no last notation to compare, counts as standing after. A
    // written custos must lie to the right of last.
    if (custos == automaticCustos.get() || !last) return true;
    return custos != last && custos->bounds.x > last->bounds.x;
}

// Collects in toJustify the notations that open a unit before which justifying may add space, and
// merges each unit's lyrics into prevLyrics along the way. Returns the last notation of the last
// unit looked at, or null.
ChantNotationElement* ChantLine::findNeumesToJustify(LyricArray::List& prevLyrics) {
    toJustify.clear();
    ChantNotationElement* lastLooked = nullptr;
    int prevFirst = -1;
    int prevLast = -1;
    const auto mergeUnit = [&](int first, int last) {
        for (int k = first; k <= last; ++k)
            LyricArray::mergeIn(prevLyrics, LyricArray::view(notationAt(k)->lyrics));
    };

    for (int k = 0; k < numNotationsOnLine;) {
        const int first = k;
        ChantNotationElement* notation = notationAt(first);
        // An accidental and its note take their space as one.
        const int last =
            notation->isAccidental() && first + 1 < numNotationsOnLine ? first + 1 : first;
        k = last + 1;
        // Running text is skipped entirely: it is neither placed nor remembered as the previous
        // unit.
        if (extraTextOnlyIndex && notationsStartIndex + first >= *extraTextOnlyIndex &&
            isTextOnly(notation))
            continue;

        bool unitHasLyrics = false;
        for (int u = first; u <= last; ++u)
            unitHasLyrics = unitHasLyrics || hasTextLyrics(*notationAt(u));

        // The line's first unit has no unit before it and is never placed.
        bool place = prevFirst >= 0;
        if (place) {
            mergeUnit(prevFirst, prevLast);
            const int row = LyricArray::indexOfLyric(prevLyrics);
            const bool continuesWord = !notation->isDivider() && row >= 0 &&
                                       prevLyrics[static_cast<size_t>(row)]->allowsConnector() &&
                                       unitHasLyrics;
            const bool opensScoreUnderInitial = !score->notations.empty() &&
                                                score->notations.front() == notation &&
                                                score->useDropCap && unitHasLyrics;
            // No gap is allowed after a unit kept with the next, inside a word that goes on under
            // a connector, before a line break, before a custos without lyrics, or before the
            // score's first notation when it has lyrics under a drop cap.
            if (notationAt(prevLast)->keepWithNext || continuesWord || isLineBreak(notation) ||
                (notation == custos && !unitHasLyrics) || opensScoreUnderInitial)
                place = false;
        }
        if (place) toJustify.push_back(notation);
        prevFirst = first;
        prevLast = last;
        lastLooked = notationAt(last);
    }
    // The last unit's lyrics are merged too, so prevLyrics ends up holding every unit looked at.
    if (prevFirst >= 0) mergeUnit(prevFirst, prevLast);
    return lastLooked;
}

// Measures the room between the rightmost neume or lyric and the staff's right end. With no
// notation and no clef, the result is staffRight itself.
double ChantLine::getWhitespaceOnRight(const ChantContext* ctxt) const {
    const ChantNotationElement* last =
        numNotationsOnLine > 0 ? notationAt(numNotationsOnLine - 1) : startingClef.get();
    if (!last) return staffRight;
    if (extraTextOnlyIndex && numNotationsOnLine > 0 && isTextOnly(last)) {
        // Running text lies under the line: the staff ends before it.
        const int before = *extraTextOnlyIndex - 1;
        last = before >= notationsStartIndex ? score->notations[static_cast<size_t>(before)]
                                             : startingClef.get();
        if (!last) return staffRight;
    }

    // neumeEdge includes the trailing space. lyricEdge is minus infinity when there are no lyrics,
    // so max then picks the neume.
    double neumeEdge = rightOf(*last) + last->calculatedTrailingSpace;
    const LyricArray::List& lyrics =
        extraTextOnlyIndex && lastLyricsBeforeTextOnly ? *lastLyricsBeforeTextOnly : lastLyrics;
    double lyricEdge =
        finiteOr(LyricArray::getRight(lyrics), -std::numeric_limits<double>::infinity());

    if (custos) {
        if (custosStandsAfter(last)) {
            neumeEdge += widthOf(*custos) + custos->leadingSpace;
            if (custos->hasLyrics())
                lyricEdge = std::max(
                    lyricEdge,
                    finiteOr(LyricArray::getRight(LyricArray::view(custos->lyrics)), lyricEdge));
        }
    } else if (ctxt && score->hasNotation(notationsStartIndex + numNotationsOnLine)) {
        // With no custos yet but notations still to come, room is reserved for one.
        neumeEdge += custosAllowance(*ctxt);
    }
    return staffRight - std::max(neumeEdge, lyricEdge);
}

SvgNodePtr ChantLine::createSvgNode(ChantContext& ctxt, double top) {
    std::vector<SvgNodePtr> children;

    std::vector<SvgNodePtr> staffLines;
    // The four staff lines lie at odd multiples of staffInterval, from -3 to 3 around the line's y
    // of 0.
    for (int i : {-3, -1, 1, 3}) {
        const double y = ctxt.staffInterval * i;
        staffLines.push_back(createNode("line", {{"key", i},
                                                 {"x1", staffLeft},
                                                 {"y1", y},
                                                 {"x2", staffRight},
                                                 {"y2", y},
                                                 {"stroke", ctxt.staffLineColor},
                                                 {"stroke-width", ctxt.staffLineWeight},
                                                 {"class", "staffLine"}}));
    }
    children.push_back(createNode("g", {{"class", "staffLines"}}, std::move(staffLines)));

    for (const LedgerLineSpan& ledger : ledgerLines) {
        const double y = ctxt.calculateHeightFromStaffPosition(ledger.staffPosition);
        children.push_back(createNode("line", {{"x1", ledger.x1},
                                               {"y1", y},
                                               {"x2", ledger.x2},
                                               {"y2", y},
                                               {"stroke", ctxt.staffLineColor},
                                               {"stroke-width", ctxt.staffLineWeight},
                                               {"class", "ledgerLine"}}));
    }

    for (const auto& brace : braces)
        children.push_back(brace->createSvgNode(ctxt));

    // The drop cap belongs to the score and is drawn only with its first line.
    if (isFirstLine() && score && score->dropCap)
        children.push_back(score->dropCap->createSvgNode(ctxt));

    if (startingClef) children.push_back(startingClef->createSvgNode(ctxt));

    // Children are appended in drawing order, so in SVG the notations paint over the staff lines,
    // ledgers and braces.
    for (int i = 0; i < numNotationsOnLine; ++i)
        children.push_back(notationAt(i)->createSvgNode(ctxt));

    // A custos written in the source is already drawn among the notations.
    if (custos && !hasAmongNotations(custos)) children.push_back(custos->createSvgNode(ctxt));

    // The group is shifted so that its y is measured from top.
    return createNode("g",
                      {{"class", "chantLine"},
                       {"transform", "translate(" + formatNumber(bounds.x) + "," +
                                         formatNumber(bounds.y - top) + ")"},
                       {"element-index", elementIndex}},
                      std::move(children));
}

} // namespace neumora
