/*
 * Base drawing calls: a kind without its own createSvgNode throws logic_error, and
 * createSvgNodeFor ignores the source and draws plainly.
 */
#include "drawing/ChantLayoutElement.h"

#include <stdexcept>

namespace neumora {

SvgNodePtr ChantLayoutElement::createSvgNode(ChantContext&) {
    throw std::logic_error("ChantLayout Elements must implement createSvgNode(ctxt)");
}

SvgNodePtr ChantLayoutElement::createSvgNodeFor(ChantContext& ctxt, const SvgSource*) {
    return createSvgNode(ctxt);
}

} // namespace neumora
