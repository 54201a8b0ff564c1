#include "drawing/Glyph.h"

#include <array>

namespace neumora {

namespace {

// The square punctum fixes the house style (a domed top edge, a concave bottom
// edge with crisp drooping corners) and the scale of everything: it is 100
// units wide.
constexpr const char* punctum =
    "M0-60.906c33.333 0 50 9.635 50 28.906v94.53C39.062 51.595 22.396 46.126 0 46.126s-39.063 "
    "5.47-50 16.406V-32c0-19.27 16.667-28.906 50-28.906z";

// Heads of the podatus. The lower head sits lower on top and swells at the bottom, as a pen
// stroke that turns upwards would; the upper head is narrower and carries the joining stem on
// its right edge down to the bottom of its box, so that a second above the lower head the two
// meet without a connecting line.
constexpr const char* podatusLower =
    "M0-42c33.4 0 50 6.7 50 20v66c0 8-20 17.1-50 17.1-30 0-50-9.1-50-17.1v-66c0-13.3 16.6-20 50"
    "-20z";
constexpr const char* podatusUpper =
    "M-45.7-63.8c30.5 0 45.7 9.6 45.7 28.8v97h-14v-12c-8-4-19-6-31.7-6-20.5 0-35.7 4.3-45.7 13v"
    "-92c0-19.2 15.2-28.8 45.7-28.8z";

// Virgae: the punctum with its stem carried down the right edge.
constexpr const char* virgaLong =
    "M0-60.9c33.4 0 50 9.6 50 28.9v291.6h-14v-205.6c-6-4-20-7.9-36-7.9-22.4 0-39 5.5-50 16.4v"
    "-94.5c0-19.3 16.6-28.9 50-28.9z";
constexpr const char* virgaShort =
    "M0-60.9c33.4 0 50 9.6 50 28.9v218.2h-14v-132.2c-6-4-20-7.9-36-7.9-22.4 0-39 5.5-50 16.4v"
    "-94.5c0-19.3 16.6-28.9 50-28.9z";

// Liquescent heads: a thin tail leaves the head on the right, up or down towards the next note.
// The plain liquescent punctum is a diminished head.
constexpr const char* punctumQuadratumLiquescent =
    "M0-46.5c26 0 39 7.5 39 22.5v73.8c-8.5-8.6-21.5-12.8-39-12.8-17.5 0-30.5 4.2-39 12.8v-73.8c0"
    "-15 13-22.5 39-22.5z";
constexpr const char* punctumQuadratumAscLiquescent =
    "M-50-26c0-16 16-26 46-26 20 0 34-4 40-12v-24.3h14v150.8c-11-10.9-27.6-16.4-50-16.4-22.4 0"
    "-39 5.5-50 16.4z";
constexpr const char* punctumQuadratumDesLiquescent =
    "M0-60.9c33.4 0 50 9.6 50 28.9v107.5h-14v-25.5c-8-8-22-14-36-14-22.4 0-39 4.7-50 14v-82c0"
    "-19.3 16.6-28.9 50-28.9z";

// The body of an epiphonus (thick on the left, a hairline rising on the right to the small head
// above) and its upside-down counterpart.
constexpr const char* beginningAscLiquescent =
    "M-50-24c0-16 14-24 34-24 18 0 28 8 32 22 6 20 12 34 21 36v-98.3h13v110.3c0 26-20 41.3"
    "-50 41.3-30 0-50-13.3-50-29.3z";
constexpr const char* beginningDesLiquescent =
    "M-50 11.7c0 16 14 24 34 24 18 0 28-8 32-22 6-20 12-34 21-36v98.3h13v-110.3c0-26-20-41.3-50"
    "-41.3-30 0-50 13.3-50 29.3z";

// Small end notes, aligned on their right edge. Their hairline runs up or down that edge into
// the note they belong to, so that a step away no connecting line is needed.
constexpr const char* terminatingAscLiquescent =
    "M-25-48.8c16.7 0 25 5.6 25 16.8v105h-13v-56c-4-9-7-13-12-13-11.2 0-19.5 3.3-25 10v-46c0"
    "-11.2 8.3-16.8 25-16.8z";
constexpr const char* terminatingDesLiquescent =
    "M-50-6c0-12 10-18 25-18 5 0 9-3 12-8v-49h13v122.7c-5.5-9.1-13.8-13.7-25-13.7-11.2 0-19.5 4.6"
    "-25 13.7z";

// Oriscus: a head of a punctum's weight whose top and bottom edges wave together and run out on
// the right into a point turned towards the next note, up or down. The descending form is the
// ascending one upside down, with its rounded shoulder kept on top; the liquescent form is a
// smaller descending head whose point runs on into a hairline tail.
constexpr const char* oriscusAsc =
    "M-50-44c0-10 22-10 34-10 16 0 24 14 40 14 14 0 18-8 26-24v24c-2 26-2 102-26 102-16 0-24-14"
    "-40-14-10 0-28 6-34 12z";
constexpr const char* oriscusDes =
    "M-50 40.2c4 6 20 10 34 10 16 0 24-14 40-14 14 0 18 8 26 24v-24c-2-26-2-102-26-102-16 0-24 14"
    "-40 14-12 0-34-2-34-12z";
constexpr const char* oriscusLiquescent =
    "M-50 18.2c4 6 18 12 32 12 14.4 0 21.6-14 36-14 14 0 20 4 20 20v36h12v-50c-2-26-8-82-32-82"
    "-14.4 0-21.6 14-36 14-12 0-32-2-32-12z";

// Quilisma: a lighter, jagged head climbing to the right, three short rising strokes joined by
// hairline drops and notched alike above and below. The teeth stay clear of a note a second
// higher, whose stem meets the full-height right edge; a longer connecting line meets it too.
constexpr const char* quilisma =
    "M-50-10l27.5-26 8.7 16 27.6-26 8.7 16 27.5-26v80l-31.5 22-8.7-16-27.6 26-8.7-16-23.5 20z";

// Stropha: the punctum's domed top and right side; below, the head is drawn out to the lower
// left into a short point, like an apostrophe.
constexpr const char* stropha =
    "M.8-60c32.5 0 48.8 9.3 48.8 28v52c0 22.8-55.4 57-95.6 57 18-15 16-47-2-57v-52c0-18.7 16.3"
    "-28 48.8-28z";

// Porrectus swashes: one broad stroke from the first note down to where the second note stands.
// It rises from the first note's rounded shoulder, falls in a long S as a broad pen held a little
// slanted would draw it (about a punctum high in the middle, thinner at either end), and lands
// level under the third note, square on the right for the stem, with the punctum's drooping
// corner below.
constexpr const char* porrectus1 =
    "M-50-36c0-9 10-16.5 28-16.5 80.7 0 143.6 110.5 224.3 110.5h50v104.8c-8-11.2-21.6-14.8-36"
    "-14.8h-40c-80.7 0-143.6-110.5-224.3-110.5h-2z";
constexpr const char* porrectus2 =
    "M-50-36c0-9 10-16.5 28-16.5 107.7 0 191.6 210.5 299.3 210.5h50v101.3c-8-11.2-21.6-11.3-36"
    "-11.3h-30c-107.7 0-191.6-210.5-299.3-210.5h-12z";
constexpr const char* porrectus3 =
    "M-50-36c0-9 10-16.5 28-16.5 107.7 0 191.6 310.5 299.3 310.5h50v99.3c-8-11.2-21.6-9.3-36-9.3h"
    "-25c-107.7 0-191.6-310.5-299.3-310.5h-17z";
constexpr const char* porrectus4 =
    "M-50-36c0-9 10-16.5 28-16.5 123.1 0 218.9 410.5 342 410.5h50v97.7c-8-11.2-21.6-7.7-36-7.7h"
    "-23c-123.1 0-218.9-410.5-342-410.5h-19z";

// Clefs. The do clef's heads stand in the spaces on either side of its line, joined by a bar on
// the left; the fa clef puts a head with a stem on the left of a narrower do clef.
constexpr const char* doClef =
    "M50-164.8c33.3 0 50 9.6 50 28.8v98c-9.6-10.7-24.3-16-44-16-12 0-26 2-34 6v96c8-8 22-12 34"
    "-12 22 0 44 8 44 30v100.3c-11-10.9-27.6-16.3-50-16.3-22.4 0-39.1 5.4-50 16.3v-302.3c0"
    "-19.2 16.6-28.8 50-28.8z";
constexpr const char* faClef =
    "M47.5-157c31.8 0 47.8 9 47.8 27v306.6h-14.3v-222.6c-7.5-6-19.5-10-33.5-10-21.3 0-37.1 4.7"
    "-47.5 14v-88c0-18 15.8-27 47.5-27z"
    "M150.8-157c28.7 0 43 9 43 27v88c-8.3-8.7-21-13-38-13-10 0-20 2-27 6v95c7-7 19-10 27"
    "-10 19 0 38 7 38 26v102c-9.4-9.3-23.7-14-43-14-19.3 0-33.6 4.7-43 14v-294c0-18 14.3-27 43-27z";

// Custodes: a small head, half a punctum wide, its top slanting towards a hairline stem on the
// right that rises (or falls) to the end of the box, where it is cut on the slant.
constexpr const char* custosLong =
    "M0-32c15.3-7 28.8-20 38.4-20v-210l8-8v300c-14 2-32.5 12-46.4 20z";
constexpr const char* custosShort =
    "M0-32c14.3-7 26.8-20 35.8-20v-140.3l8-8v230.3c-13.2 2-30.7 12-43.8 20z";
constexpr const char* custosDescLong =
    "M0 35.9c15.3 7 28.8 20 38.4 20v210l8 8v-300c-14-2-32.5-12-46.4-20z";
constexpr const char* custosDescShort =
    "M0 35.8c14.3 7 26.8 20 35.8 20v140.3l8 8v-230.3c-13.2-2-30.7-12-43.8-20z";

// Accidentals. The flat's bowl is centred on its reference point, the pitch it alters; the holes
// of the flat and the natural wind against their outline, so the default fill rule leaves them
// empty.
constexpr const char* flat =
    "M0-192l22-12.4v176.4c14-22 32-34 50-34 16 0 24.9 12 24.9 30 0 38-36.9 70-92.9 95.6h-4z"
    "m22 188v42c28-14 50-34 50-58 0-12-5-18-12-18-14 0-28 14-38 34z";
constexpr const char* natural =
    "M-.3-166.6h15.3v116.2l55-19.6v233.9h-15v-113.5l-55.3 19.6zm15.3 152.2v43.4l40-14.6v-43.4z";
constexpr const char* sharp =
    "M40-74.1h15v148h-15zm58 0h15v148h-15zm-98 39.1l154.6-28v30l-154.6 28zm0 66l154.6-28v30l"
    "-154.6 28z";

// Small signs. The accents lean over the middle of a note whose left edge is their reference
// point; the mora dot stands right of its reference point.
constexpr const char* virgula =
    "M62-88.8c20 0 34.9 14.8 34.9 36.8 0 50-34.9 98-90.9 138.3l-7-6.3c35-34 53-68 53-102-14-4-22"
    "-16-22-32 0-20 14-34.8 32-34.8z";
constexpr const char* mora = "M26 0a22 22 0 1 0 44 0 22 22 0 1 0 -44 0z";
constexpr const char* acuteAccent =
    "M32-6c-1 4 2 6 5 6 3 0 4-2 5-4l32-102c4-12-4-18-11-18-6 0-9 4-11 9z";
constexpr const char* graveAccent =
    "M68-6c1 4-2 6-5 6-3 0-4-2-5-4l-32-102c-4-12 4-18 11-18 6 0 9 4 11 9z";

// Outlines are in glyph units around the reference point, y downwards.
// clang-format off
const std::array<Glyph, glyphCodeCount> table = {{
    {GlyphCode::None, {{false, ""}}, 0, 0, 0, 0, GlyphAlign::Left},
    {GlyphCode::AcuteAccent, {{false, acuteAccent}}, 0, 125.794, 0.803, 125.274, GlyphAlign::Left},
    {GlyphCode::GraveAccent, {{false, graveAccent}}, 0, 125.794, 0, 125.274, GlyphAlign::Left},
    {GlyphCode::Circle, {{false, "M0 -50A50 50 0 0 0 100 -50 50 50 0 0 0 0 -50M10 -50A40 40 0 0 1 90 -50 40 40 0 0 1 10 -50"}}, 100, 100, -50, 100, GlyphAlign::Absent},
    {GlyphCode::Semicircle, {{false, "M0 -50A50 50 0 0 0 100 -50 5 5 0 0 0 90 -50 40 40 0 0 1 10 -50 5 5 0 0 0 0 -50"}}, 100, 55, -50, 50, GlyphAlign::Absent},
    {GlyphCode::ReversedSemicircle, {{false, "M0 0A50 50 0 0 1 100 0 5 5 0 0 1 90 0 40 40 0 0 0 10 0 5 5 0 0 1 0 0"}}, 100, 55, -50, 50, GlyphAlign::Absent},
    {GlyphCode::Stropha, {{false, stropha}}, 97.657, 151.562, 48, 73.438, GlyphAlign::Left},
    {GlyphCode::BeginningAscLiquescent, {{false, beginningAscLiquescent}}, 100, 152.344, 50, 88.344, GlyphAlign::Left},
    {GlyphCode::BeginningDesLiquescent, {{false, beginningDesLiquescent}}, 100, 151.562, 50, 75.562, GlyphAlign::Left},
    {GlyphCode::CustosDescLong, {{false, custosDescLong}}, 46.353, 339.582, 0, 65.59, GlyphAlign::Left},
    {GlyphCode::CustosDescShort, {{false, custosDescShort}}, 43.75, 270.053, 0, 65.89, GlyphAlign::Left},
    {GlyphCode::CustosLong, {{false, custosLong}}, 46.353, 339.582, 0, 270.082, GlyphAlign::Left},
    {GlyphCode::CustosShort, {{false, custosShort}}, 43.75, 270.052, 0, 200.365, GlyphAlign::Left},
    {GlyphCode::DoClef, {{false, doClef}}, 100, 331.251, 0, 164.876, GlyphAlign::Left},
    {GlyphCode::FaClef, {{false, faClef}}, 193.752, 333.595, 0.001, 157.001, GlyphAlign::Left},
    {GlyphCode::Flat, {{false, flat}}, 97.917, 267.969, 1.042, 204.406, GlyphAlign::Left},
    {GlyphCode::Mora, {{false, mora}}, 48, 48, -24, 24, GlyphAlign::Left},
    {GlyphCode::Natural, {{false, natural}}, 70.311, 330.469, 0.312, 166.563, GlyphAlign::Left},
    {GlyphCode::Sharp, {{false, sharp}}, 154.646, 147.987, 0, 74.098, GlyphAlign::Left},
    {GlyphCode::OriscusAsc, {{false, oriscusAsc}}, 100, 147.656, 50, 76, GlyphAlign::Left},
    {GlyphCode::OriscusDes, {{false, oriscusDes}}, 100, 147.656, 50, 75.406, GlyphAlign::Left},
    {GlyphCode::OriscusLiquescent, {{false, oriscusLiquescent}}, 100, 147.656, 50, 75.406, GlyphAlign::Left},
    {GlyphCode::PodatusLower, {{false, podatusLower}}, 100, 103.124, 50, 42, GlyphAlign::Left},
    {GlyphCode::PodatusUpper, {{false, podatusUpper}}, 91.406, 125.781, 91.406, 63.781, GlyphAlign::Right},
    {GlyphCode::Porrectus1, {{false, porrectus1}}, 302.344, 215.627, 50, 52.75, GlyphAlign::Left},
    {GlyphCode::Porrectus2, {{false, porrectus2}}, 377.343, 328.126, 50, 68.75, GlyphAlign::Left},
    {GlyphCode::Porrectus3, {{false, porrectus3}}, 377.344, 427.345, 50, 70, GlyphAlign::Left},
    {GlyphCode::Porrectus4, {{false, porrectus4}}, 420, 525.78, 50, 70, GlyphAlign::Left},
    {GlyphCode::PunctumCavum, {{false, punctum}, {true, "M.08-42.56c9.585.206 20.126.53 27.954 6.822 4.96 3.9 4.71 10.792 4.574 16.482v51.278C22.09 27.066 7.283 26.072.168 26.01c-7.72.23-21.895.935-32.616 4.674.04-19.197-.083-38.395.064-57.59.567-7.5 7.834-12.33 14.62-13.774 5.818-1.498 11.857-1.86 17.844-1.88z"}}, 100, 123.438, 50, 60.906, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratum, {{false, punctum}}, 100, 123.438, 50, 60.906, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratumLiquescent, {{false, punctumQuadratumLiquescent}}, 100, 123.438, 50, 60.906, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratumAscLiquescent, {{false, punctumQuadratumAscLiquescent}}, 100, 152.344, 50, 88.344, GlyphAlign::Left},
    {GlyphCode::PunctumQuadratumDesLiquescent, {{false, punctumQuadratumDesLiquescent}}, 100, 151.562, 50, 75.562, GlyphAlign::Left},
    {GlyphCode::PunctumInclinatum, {{false, "M0-75.78L50 0 0 75-50 0 0-75.78z"}}, 100, 150.78, 50, 75.78, GlyphAlign::Left},
    {GlyphCode::PunctumInclinatumLiquescent, {{false, "M 0,-53.164 35,-0.117 0,52.383 -35,-0.117 0,-53.164 z"}}, 100, 105.546, 50, 53.164, GlyphAlign::Left},
    {GlyphCode::Quilisma, {{false, quilisma}}, 100, 150, 50, 89.282, GlyphAlign::Left},
    {GlyphCode::TerminatingAscLiquescent, {{false, terminatingAscLiquescent}}, 49.999, 121.873, 49.999, 48.843, GlyphAlign::Right},
    {GlyphCode::TerminatingDesLiquescent, {{false, terminatingDesLiquescent}}, 50, 122.658, 50, 80.97, GlyphAlign::Right},
    {GlyphCode::VerticalEpisemaAbove, {{false, "M-8-4c2 3 6 4 8 4s6-1 8-4v-52c-2-3-6-4-8-4s-6 1-8 4z"}}, 16, 60, 8, 60, GlyphAlign::Left},
    {GlyphCode::VerticalEpisemaBelow, {{false, "M-8 56c2 3 6 4 8 4s6-1 8-4v-52c-2-3-6-4-8-4s-6 1-8 4z"}}, 16, 60, 8, 0, GlyphAlign::Left},
    {GlyphCode::VirgaLong, {{false, virgaLong}}, 100, 326.562, 50, 66.906, GlyphAlign::Left},
    {GlyphCode::VirgaShort, {{false, virgaShort}}, 100, 253.126, 50, 66.906, GlyphAlign::Left},
    {GlyphCode::Virgula, {{false, virgula}}, 98.014, 175.221, 1.074, 88.86, GlyphAlign::Left},
}};
// clang-format on

} // namespace

const Glyph& Glyphs::get(GlyphCode code) {
    return table[static_cast<size_t>(code)];
}

} // namespace neumora
