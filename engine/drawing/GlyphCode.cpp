/*
 * Maps each glyph code to its name and back through one table indexed by the enum's value.
 */
#include "drawing/GlyphCode.h"

namespace neumora {

namespace {
// The entries must follow the enum's order exactly, because the name of code i is names[i]. Since
// the size is glyphCodeCount, a missing trailing entry becomes a null pointer rather than a
// compile error.
constexpr const char* names[glyphCodeCount] = {
    "None",
    "AcuteAccent",
    "GraveAccent",
    "Circle",
    "Semicircle",
    "ReversedSemicircle",
    "Stropha",
    "BeginningAscLiquescent",
    "BeginningDesLiquescent",
    "CustosDescLong",
    "CustosDescShort",
    "CustosLong",
    "CustosShort",
    "DoClef",
    "FaClef",
    "Flat",
    "Mora",
    "Natural",
    "Sharp",
    "OriscusAsc",
    "OriscusDes",
    "OriscusLiquescent",
    "PodatusLower",
    "PodatusUpper",
    "Porrectus1",
    "Porrectus2",
    "Porrectus3",
    "Porrectus4",
    "PunctumCavum",
    "PunctumQuadratum",
    "PunctumQuadratumLiquescent",
    "PunctumQuadratumAscLiquescent",
    "PunctumQuadratumDesLiquescent",
    "PunctumInclinatum",
    "PunctumInclinatumLiquescent",
    "Quilisma",
    "TerminatingAscLiquescent",
    "TerminatingDesLiquescent",
    "VerticalEpisemaAbove",
    "VerticalEpisemaBelow",
    "VirgaLong",
    "VirgaShort",
    "Virgula",
};
} // namespace

const char* glyphCodeName(GlyphCode code) {
    return names[static_cast<int>(code)];
}

std::optional<GlyphCode> glyphCodeFromName(std::string_view name) {
    // A linear search over every code, where the first match wins. The name "None" yields
    // GlyphCode::None, not an absent result.
    for (int i = 0; i < glyphCodeCount; ++i)
        if (name == names[i]) return static_cast<GlyphCode>(i);
    return std::nullopt;
}

} // namespace neumora
