#pragma once

#include <string>

namespace neumora {

// Records a PNG's resolution: cairo writes none, so a pHYs chunk (pixels per
// metre) is put in after the header chunk.
class PngResolution {
public:
    PngResolution() = delete;
    // False when the bytes are not a PNG with a header chunk first.
    static bool record(std::string& png, double dotsPerInch);
};

} // namespace neumora
