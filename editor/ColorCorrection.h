#pragma once

#include <string>

namespace neumora {

class SvgNode;

// Staff lines and bars in the staff colour, every path in the neume colour.
class ColorCorrection {
public:
    ColorCorrection() = delete;

    static void forceStaffLineColors(SvgNode& root, const std::string& staffColor,
                                     const std::string& neumeColor);
};

} // namespace neumora
