#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// One entry of a CSS font-family list. Only an unquoted keyword is generic:
// "serif" names the generic family, "'serif'" a font called serif.
struct FontFamilyName {
    std::string name;
    bool generic = false; // then name is the keyword in lower case

    bool operator==(const FontFamilyName& other) const {
        return name == other.name && generic == other.generic;
    }
};

// A CSS font shorthand taken apart: "[italic] [small-caps] [bold] SIZEpx
// FAMILIES" as the engine builds it, and the few other keywords a caller
// may write (oblique, normal, numeric weights, font-stretch keywords and
// line heights are skipped).
struct FontShorthand {
    bool italic = false;
    bool smallCaps = false;
    int weight = 400;
    double size = 16;
    std::string families; // the family list as written, e.g. "'Palatino Linotype', serif"

    static FontShorthand parse(std::string_view font);

    // Splits a family list at its commas: quotes (single or double, with
    // backslash escapes) are removed, runs of blanks in unquoted names
    // become one space, empty entries are dropped.
    static std::vector<FontFamilyName> parseFamilyList(std::string_view families);
};

} // namespace neumora
