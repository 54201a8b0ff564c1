#include "layout/ChantLine.h"

#include <stdexcept>

namespace neumora {

bool ChantLine::positionNotationElement(ChantContext&, const LyricArray::List&, ChantNotationElement*, ChantNotationElement*, double, CondensableSpaces&) { throw std::logic_error("TODO"); }

ChantNotationElement* ChantLine::findNeumesToJustify(LyricArray::List&) { throw std::logic_error("TODO"); }

double ChantLine::getWhitespaceOnRight(const ChantContext*) const { throw std::logic_error("TODO"); }

} // namespace neumora
