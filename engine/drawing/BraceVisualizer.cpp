/*
 * Builds a brace's path text one command at a time and wraps it in a stroked SVG path styled from
 * the chant context.
 */
#include "drawing/BraceVisualizer.h"

#include "core/NumberFormat.h"
#include "drawing/ChantContext.h"

namespace neumora {

void BraceVisualizer::addCommand(char command, std::initializer_list<double> numbers) {
    // Commands and numbers are joined by single spaces, with none before the first command.
    if (!pathData.empty()) pathData += ' ';
    pathData += command;
    for (double n : numbers) {
        pathData += ' ';
        pathData += formatFixed2(n);
    }
}

SvgNodePtr BraceVisualizer::createPathNode(const ChantContext& ctxt) const {
    return createNode("path", {{"d", pathData},
                               {"stroke", ctxt.neumeLineColor},
                               {"stroke-width", formatNumber(ctxt.staffLineWeight) + "px"},
                               {"fill", "none"},
                               {"class", "brace"}});
}

} // namespace neumora
