#pragma once

#include <string>
#include <string_view>

namespace neumora {

// A CSS font shorthand taken apart: "[italic] [small-caps] [bold] SIZEpx
// FAMILIES" as the engine builds it, and the few other keywords a caller
// may write (oblique, normal, numeric weights, line heights are skipped).
struct FontShorthand {
    bool italic = false;
    bool smallCaps = false;
    int weight = 400;
    double size = 16;
    std::string families; // the family list as written, e.g. "'Palatino Linotype', serif"

    static FontShorthand parse(std::string_view font);
};

} // namespace neumora
