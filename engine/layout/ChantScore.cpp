#include "layout/ChantScore.h"

#include "core/ChantMapping.h"
#include "core/Clef.h"
#include "drawing/Annotations.h"
#include "drawing/TextLeftRight.h"
#include "drawing/Titles.h"
#include "layout/ChantLine.h"

#include <stdexcept>

namespace neumora {

ChantScore::ChantScore(ChantContext*, std::vector<std::unique_ptr<ChantMapping>> mappings, bool useDropCap)
    : mappings(std::move(mappings)), useDropCap(useDropCap) {}

ChantScore::~ChantScore() = default;

void ChantScore::updateNotations(ChantContext&) { throw std::logic_error("TODO"); }
void ChantScore::recreateDropCap(ChantContext&) { throw std::logic_error("TODO"); }
void ChantScore::initializeLayout(ChantContext&) { throw std::logic_error("TODO"); }
void ChantScore::performLayout(ChantContext&, bool) { throw std::logic_error("TODO"); }
void ChantScore::layoutChantLines(ChantContext&, double, const std::function<void(ChantScore&)>&) {
    throw std::logic_error("TODO");
}
std::vector<SvgAttribute> ChantScore::getSvgProps(const ChantContext&) const { throw std::logic_error("TODO"); }
SvgNodePtr ChantScore::createSvgNode(ChantContext&) { throw std::logic_error("TODO"); }

} // namespace neumora
