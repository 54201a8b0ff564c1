#pragma once

#include "model/ChantMapping.h"

#include <memory>
#include <string>
#include <vector>

namespace neumora {

class GabcProblems;

// What the reader understood, as JSON: every mapping with its notation
// elements, their notes and markings, and their lyrics and texts; then,
// when given, what could not be read, each with its position in the file
// (header included) and its length.
class ReaderReport {
public:
    static std::string toJson(const std::vector<std::unique_ptr<ChantMapping>>& mappings,
                              const GabcProblems* problems = nullptr);
};

} // namespace neumora
