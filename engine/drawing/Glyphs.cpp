#include "drawing/Glyph.h"

#include <array>

namespace neumora {

namespace {

// The square punctum fixes the house style (slightly concave top and bottom
// edges, crisp corners) and the scale of everything: it is 100 units wide.
constexpr const char* punctum =
    "M0-60.906c33.333 0 50 9.635 50 28.906v94.53C39.062 51.595 22.396 46.126 0 46.126s-39.063 5.47-50 16.406V-32c0-19.27 16.667-28.906 50-28.906z";

// Outlines are in glyph units around the reference point, y downwards.
const std::array<Glyph, glyphCodeCount> table = {{
    {GlyphCode::None, {{false, ""}}, 0, 0, 0, 0, GlyphAlign::Left},
    {GlyphCode::AcuteAccent, {{false, ""}}, 0, 125.794, 0.803, 125.274, GlyphAlign::Left},
    {GlyphCode::GraveAccent, {{false, ""}}, 0, 125.794, 0, 125.274, GlyphAlign::Left},
    {GlyphCode::Circle, {{false, "M0 -50A50 50 0 0 0 100 -50 50 50 0 0 0 0 -50M10 -50A40 40 0 0 1 90 -50 40 40 0 0 1 10 -50"}}, 100, 100, -50, 100, GlyphAlign::Absent},
    {GlyphCode::Semicircle, {{false, "M0 -50A50 50 0 0 0 100 -50 5 5 0 0 0 90 -50 40 40 0 0 1 10 -50 5 5 0 0 0 0 -50"}}, 100, 55, -50, 50, GlyphAlign::Absent},
    {GlyphCode::ReversedSemicircle, {{false, "M0 0A50 50 0 0 1 100 0 5 5 0 0 1 90 0 40 40 0 0 0 10 0 5 5 0 0 1 0 0"}}, 100, 55, -50, 50, GlyphAlign::Absent},
    {GlyphCode::Stropha, {{false, ""}}, 97.657, 151.562, 48, 73.438, GlyphAlign::Left},
    {GlyphCode::BeginningAscLiquescent, {{false, ""}}, 100, 152.344, 50, 88.344, GlyphAlign::Left},
    {GlyphCode::BeginningDesLiquescent, {{false, ""}}, 100, 151.562, 50, 75.562, GlyphAlign::Left},
    {GlyphCode::CustosDescLong, {{false, ""}}, 46.353, 339.582, 0, 65.59, GlyphAlign::Left},
    {GlyphCode::CustosDescShort, {{false, ""}}, 43.75, 270.053, 0, 65.89, GlyphAlign::Left},
    {GlyphCode::CustosLong, {{false, ""}}, 46.353, 339.582, 0, 270.082, GlyphAlign::Left},
    {GlyphCode::CustosShort, {{false, ""}}, 43.75, 270.052, 0, 200.365, GlyphAlign::Left},
    {GlyphCode::DoClef, {{false, ""}}, 100, 331.251, 0, 164.876, GlyphAlign::Left},
    {GlyphCode::FaClef, {{false, ""}}, 193.752, 333.595, 0.001, 157.001, GlyphAlign::Left},
    {GlyphCode::Flat, {{false, ""}}, 97.917, 267.969, 1.042, 204.406, GlyphAlign::Left},
    {GlyphCode::Mora, {{false, ""}}, 48, 48, -24, 24, GlyphAlign::Left},
    {GlyphCode::Natural, {{false, ""}}, 70.311, 330.469, 0.312, 166.563, GlyphAlign::Left},
    {GlyphCode::Sharp, {{false, ""}}, 154.646, 147.987, 0, 74.098, GlyphAlign::Left},
    {GlyphCode::OriscusAsc, {{false, ""}}, 100, 147.656, 50, 76, GlyphAlign::Left},
    {GlyphCode::OriscusDes, {{false, ""}}, 100, 147.656, 50, 75.406, GlyphAlign::Left},
    {GlyphCode::OriscusLiquescent, {{false, ""}}, 100, 147.656, 50, 75.406, GlyphAlign::Left},
    {GlyphCode::PodatusLower, {{false, ""}}, 100, 103.124, 50, 42, GlyphAlign::Left},
    {GlyphCode::PodatusUpper, {{false, ""}}, 91.406, 125.781, 91.406, 63.781, GlyphAlign::Right},
    {GlyphCode::Porrectus1, {{false, ""}}, 302.344, 215.627, 50, 52.75, GlyphAlign::Left},
    {GlyphCode::Porrectus2, {{false, ""}}, 377.343, 328.126, 50, 68.75, GlyphAlign::Left},
    {GlyphCode::Porrectus3, {{false, ""}}, 377.344, 427.345, 50, 70, GlyphAlign::Left},
    {GlyphCode::Porrectus4, {{false, ""}}, 420, 525.78, 50, 70, GlyphAlign::Left},
    {GlyphCode::PunctumCavum, {{false, punctum}, {true, "M.08-42.56c9.585.206 20.126.53 27.954 6.822 4.96 3.9 4.71 10.792 4.574 16.482v51.278C22.09 27.066 7.283 26.072.168 26.01c-7.72.23-21.895.935-32.616 4.674.04-19.197-.083-38.395.064-57.59.567-7.5 7.834-12.33 14.62-13.774 5.818-1.498 11.857-1.86 17.844-1.88z"}}, 100, 123.438, 50, 60.906, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratum, {{false, punctum}}, 100, 123.438, 50, 60.906, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratumLiquescent, {{false, ""}}, 100, 123.438, 50, 60.906, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratumAscLiquescent, {{false, ""}}, 100, 152.344, 50, 88.344, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratumDesLiquescent, {{false, ""}}, 100, 151.562, 50, 75.562, GlyphAlign::Left},
    {GlyphCode::PunctumInclinatum, {{false, "M0-75.78L50 0 0 75-50 0 0-75.78z"}}, 100, 150.78, 50, 75.78, GlyphAlign::Left},
    {GlyphCode::PunctumInclinatumLiquescent, {{false, "M 0,-53.164 35,-0.117 0,52.383 -35,-0.117 0,-53.164 z"}}, 100, 105.546, 50, 53.164, GlyphAlign::Left},
    {GlyphCode::Quilisma, {{false, ""}}, 100, 150, 50, 89.282, GlyphAlign::Left},
    {GlyphCode::TerminatingAscLiquescent, {{false, ""}}, 49.999, 121.873, 49.999, 48.843, GlyphAlign::Right},
    {GlyphCode::TerminatingDesLiquescent, {{false, ""}}, 50, 122.658, 50, 80.97, GlyphAlign::Right},
    {GlyphCode::VerticalEpisemaAbove, {{false, "M-8-4c2 3 6 4 8 4s6-1 8-4v-52c-2-3-6-4-8-4s-6 1-8 4z"}}, 16, 60, 8, 60, GlyphAlign::Left},
    {GlyphCode::VerticalEpisemaBelow, {{false, "M-8 56c2 3 6 4 8 4s6-1 8-4v-52c-2-3-6-4-8-4s-6 1-8 4z"}}, 16, 60, 8, 0, GlyphAlign::Left},
    {GlyphCode::VirgaLong, {{false, ""}}, 100, 326.562, 50, 66.906, GlyphAlign::Left},
    {GlyphCode::VirgaShort, {{false, ""}}, 100, 253.126, 50, 66.906, GlyphAlign::Left},
    {GlyphCode::Virgula, {{false, ""}}, 98.014, 175.221, 1.074, 88.86, GlyphAlign::Left},
}};

} // namespace

const Glyph& Glyphs::get(GlyphCode code) { return table[static_cast<size_t>(code)]; }

} // namespace neumora
