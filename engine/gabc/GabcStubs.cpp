// Placeholders until the reader is built.
#include "gabc/Gabc.h"
#include "gabc/GabcHeader.h"

namespace neumora {

int GabcHeader::getLength(const std::u16string&) { return 0; }
std::vector<std::unique_ptr<ChantMapping>> Gabc::createMappingsFromSource(ChantContext&, const std::u16string&) { return {}; }
std::vector<std::u16string> Gabc::splitWords(const std::u16string&) { return {}; }

} // namespace neumora
