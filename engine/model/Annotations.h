#pragma once

#include "drawing/ChantLayoutElement.h"
#include "model/Annotation.h"

#include <memory>
#include <string>
#include <vector>

namespace neumora {

// Several annotation lines stacked top to bottom. The lines' boxes are kept
// relative to the group, which the first staff line places.
class Annotations : public ChantLayoutElement {
public:
    std::vector<std::unique_ptr<Annotation>> annotations;
    double lineHeight = 1.1; // in font sizes
    double padding = 0;      // the largest padding of the lines

    Annotations(ChantContext& ctxt, const std::vector<std::u16string>& texts);

    // Measures every line and stacks them.
    void recalculateMetrics(ChantContext& ctxt);
    // One text element per line, not a group: the staff line puts them
    // straight into its own group.
    std::vector<SvgNodePtr> createSvgNodes(ChantContext& ctxt);
};

} // namespace neumora
