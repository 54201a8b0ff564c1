#pragma once

#include "core/ChantMapping.h"

#include <memory>
#include <string>
#include <vector>

namespace neumora {

class ChantContext;

// The GABC reader's entry points. Reading never fails: what it does not
// recognise it skips.
class Gabc {
public:
    static std::vector<std::unique_ptr<ChantMapping>> createMappingsFromSource(ChantContext& ctxt,
                                                                                const std::u16string& text);
    static std::vector<std::u16string> splitWords(const std::u16string& body);
};

} // namespace neumora
