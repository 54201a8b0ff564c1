#pragma once

#include <optional>
#include <string_view>

namespace neumora {

// The named glyphs of the square-notation font. A code's name is also the id
// of its shared def in the drawing, so the names are part of the format.
enum class GlyphCode {
    None,
    AcuteAccent,
    GraveAccent,
    Circle,
    Semicircle,
    ReversedSemicircle,
    Stropha,
    BeginningAscLiquescent,
    BeginningDesLiquescent,
    CustosDescLong,
    CustosDescShort,
    CustosLong,
    CustosShort,
    DoClef,
    FaClef,
    Flat,
    Mora,
    Natural,
    Sharp,
    OriscusAsc,
    OriscusDes,
    OriscusLiquescent,
    PodatusLower,
    PodatusUpper,
    Porrectus1,
    Porrectus2,
    Porrectus3,
    Porrectus4,
    PunctumCavum,
    PunctumQuadratum,
    PunctumQuadratumLiquescent,
    PunctumQuadratumAscLiquescent,
    PunctumQuadratumDesLiquescent,
    PunctumInclinatum,
    PunctumInclinatumLiquescent,
    Quilisma,
    TerminatingAscLiquescent,
    TerminatingDesLiquescent,
    VerticalEpisemaAbove,
    VerticalEpisemaBelow,
    VirgaLong,
    VirgaShort,
    Virgula,
};

constexpr int glyphCodeCount = static_cast<int>(GlyphCode::Virgula) + 1;

// The code's name ("PunctumQuadratum"); the id of its def in the drawing.
const char* glyphCodeName(GlyphCode code);
// The code of a name; absent for a name that is not in the table.
std::optional<GlyphCode> glyphCodeFromName(std::string_view name);

} // namespace neumora
