#pragma once

#include <string_view>

namespace neumora {

class SvgNode;

// Numbers read back from the drawing's attributes the way the page's script
// reads them: the longest number at the start of the value, after leading
// white space, so "12px" is 12. Without one the result is NaN, which makes
// every comparison with it fail.
class SvgNumber {
public:
    SvgNumber() = delete;

    static double parse(std::string_view value);
    // NaN when the attribute is missing.
    static double read(const SvgNode& node, std::string_view attribute);
};

} // namespace neumora
