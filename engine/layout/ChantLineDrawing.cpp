/*
 * Writes a laid-out line as one SVG group: four staff lines, the ledger lines and braces that
 * finishing made, the initial on the first line, the starting clef, each notation of the line, and
 * a custos not already among them. Every child is placed in line coordinates, and the group's
 * transform moves the whole line to its bounds.
 */
#include "layout/ChantLine.h"

#include "core/NumberFormat.h"
#include "drawing/BraceVisualizer.h"
#include "drawing/ChantContext.h"
#include "layout/ChantScore.h"
#include "model/ChantNotationElement.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/DropCap.h"

namespace neumora {

SvgNodePtr ChantLine::createSvgNode(ChantContext& ctxt, double top) {
    std::vector<SvgNodePtr> children;

    std::vector<SvgNodePtr> staffLines;
    // Odd staff positions around y = 0 give the four lines; with staffInterval 10 they fall at y =
    // -30, -10, 10 and 30, and the key attribute carries the position.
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

    // Ledger lines get their height from the context by staff position, in the same units as the
    // staff lines.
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

    // Children are written in drawing order, and SVG paints later elements over earlier ones, so
    // the clef, notations and custos lie over the staff, ledger lines and braces.
    for (const auto& brace : braces)
        children.push_back(brace->createSvgNode(ctxt));

    if (isFirstLine() && score && score->dropCap)
        children.push_back(score->dropCap->createSvgNode(ctxt));

    if (startingClef) children.push_back(startingClef->createSvgNode(ctxt));

    for (int i = 0; i < numNotationsOnLine; ++i)
        children.push_back(notationAt(i)->createSvgNode(ctxt));

    // A custos written in the source is already drawn among the notations.
    if (custos && !hasAmongNotations(custos)) children.push_back(custos->createSvgNode(ctxt));

    // The top argument shifts the line up within the caller's frame: with bounds.y 250 and top 200
    // the group is translated by 50; the one-argument overload passes 0.
    return createNode("g",
                      {{"class", "chantLine"},
                       {"transform", "translate(" + formatNumber(bounds.x) + "," +
                                         formatNumber(bounds.y - top) + ")"},
                       {"element-index", elementIndex}},
                      std::move(children));
}

} // namespace neumora
