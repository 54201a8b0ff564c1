#pragma once

#include "model/ChantMapping.h"

#include <memory>
#include <string>
#include <vector>

namespace neumora {

// What the reader understood, as JSON: every mapping with its notation
// elements, their notes and markings, and their lyrics and texts.
class ReaderReport {
public:
    static std::string toJson(const std::vector<std::unique_ptr<ChantMapping>>& mappings);
};

} // namespace neumora
