#pragma once

#include <string>

namespace neumora {

// The header of a GABC text: everything up to and including the "%%" line.
class GabcHeader {
public:
    // Length of the header with its separator line; 0 when there is none.
    static int getLength(const std::u16string& text);
};

} // namespace neumora
