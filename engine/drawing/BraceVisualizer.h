#pragma once

#include "drawing/ChantLayoutElement.h"

#include <initializer_list>
#include <string>

namespace neumora {

// What the round and curly braces share: they are made at their final x,
// and draw one stroked, unfilled path whose numbers carry two decimals.
class BraceVisualizer : public ChantLayoutElement {
public:
    std::string pathData;

protected:
    // Appends a command letter and its numbers: "C 13.33 -38.50 ...".
    void addCommand(char command, std::initializer_list<double> numbers);
    SvgNodePtr createPathNode(const ChantContext& ctxt) const;
};

} // namespace neumora
