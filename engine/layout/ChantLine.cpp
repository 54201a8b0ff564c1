#include "layout/ChantLine.h"

#include "drawing/BraceVisualizer.h"
#include "layout/ChantScore.h"
#include "model/BracePoint.h"
#include "model/Clef.h"
#include "model/Custos.h"

namespace neumora {

ChantLine::ChantLine(ChantScore* score) : score(score) {}

ChantLine::~ChantLine() = default;

ChantNotationElement* ChantLine::notationAt(int i) const {
    return score->notations[static_cast<size_t>(notationsStartIndex + i)];
}

bool ChantLine::isLastLine() const {
    return notationsStartIndex + numNotationsOnLine >= static_cast<int>(score->notations.size());
}

} // namespace neumora
