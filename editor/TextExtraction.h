#pragma once

#include <string>
#include <string_view>

namespace neumora {

// The lyrics of a GABC source as readable text, one stanza per line.
class TextExtraction {
public:
    TextExtraction() = delete;

    static std::string extractTextFromGabc(std::string_view gabc);
};

} // namespace neumora
