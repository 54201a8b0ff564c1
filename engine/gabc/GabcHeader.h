#pragma once

#include <string>
#include <string_view>

namespace neumora {

// The header of a GABC text: everything up to and including the "%%" line.
class GabcHeader {
public:
    // Length of the header with its separator line; 0 when there is none.
    static int getLength(const std::u16string& text);
    // The value of the header line "key: value;", trimmed; empty when the
    // header has no such line.
    static std::u16string value(const std::u16string& text, std::u16string_view key);
};

} // namespace neumora
