#pragma once

#include "model/ChantNotationElement.h"

#include <memory>
#include <string>
#include <vector>

namespace neumora {

// One GABC word as the reader split it, with the notation elements made
// from it and where it begins in the body.
class ChantMapping {
public:
    std::u16string source;
    std::vector<std::unique_ptr<ChantNotationElement>> notations;
    int sourceIndex = 0;

    ChantMapping(std::u16string source,
                 std::vector<std::unique_ptr<ChantNotationElement>> notations, int sourceIndex)
        : source(std::move(source)), notations(std::move(notations)), sourceIndex(sourceIndex) {}
};

} // namespace neumora
