/*
 * Measures the ink box of one glyph. box() loads large glyphs at the canonical path size and
 * scales the result back, and takes hinting from renderStyle, which is cached per face per whole
 * pixel size or shared as one default. It looks the glyph up in a per-face cache keyed by size,
 * hinting, synthesis and glyph id. On a miss, load() sets the FreeType face's size and skew, loads
 * the outline and takes its control box, which addBoldStroke widens for synthetic bold. The face's
 * FreeType size and transform are changed in place and remembered in ftSize and ftSkewed so that
 * repeated loads skip resetting them.
 */
#include "GlyphBoxes.h"

#include "BrowserSettings.h"

#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace neumora::fonts {

namespace {

// The stroke width of synthetic bold: 1/24 of the size at 9px and below,
// 1/32 at 36px and above, linear in between.
float fakeBoldWidth(float size) {
    // Example: at 22.5px the ratio is 1/24 + 0.5 * (1/32 - 1/24) = 7/192, so the stroke is about
    // 0.82px wide.
    float ratio = size <= 9    ? 1.0f / 24
                  : size >= 36 ? 1.0f / 32
                               : 1.0f / 24 + (size - 9) / 27 * (1.0f / 32 - 1.0f / 24);
    return size * ratio;
}

// Whether the glyph cache gives way to outlines at the canonical size.
bool drawnAsPaths(float size, bool fakeItalic) {
    // The skew of 0.25 per unit height matches the 0x4000 shear in load(). The test uses the
    // diagonal of the slanted em square; at 100px italic it is sqrt(10000 + 625), about 103.1.
    double skew = fakeItalic ? 0.25 * size : 0;
    return std::sqrt(double(size) * size + skew * skew) > kMaxCachedGlyphSize;
}

} // namespace

GlyphBoxes::GlyphBoxes(FT_Library library, const bool& fontconfigReady)
    : library_(library), fontconfigReady_(fontconfigReady) {}

GlyphBoxes::~GlyphBoxes() {
    if (stroker_) FT_Stroker_Done(stroker_);
}

GlyphBox GlyphBoxes::box(const FaceUse& use, float size, hb_codepoint_t glyph) {
    Face& face = *use.face;
    const bool asPaths = drawnAsPaths(size, use.fakeItalic);
    const float boxSize = asPaths ? kCanonicalPathSize : size;
    // A size with no positive 26.6 value gives an empty box, and nothing is cached for it.
    const FT_F26Dot6 size26 = ftSizeOf(boxSize);
    if (size26 <= 0) return {};
    // Hinting is looked up at the requested size even when the glyph is loaded at the canonical
    // size.
    RenderStyle style = renderStyle(face, use.named, size);
    if (asPaths || use.fakeItalic)
        style.hinting = Hinting::None; // slanted or outline text is not hinted
    style.autohint = style.autohint && !asPaths;
    // Key layout: glyph id in the low 32 bits, fakeItalic at bit 32, fakeBold at 33, hinting in
    // bits 34-35, autohint at 36, and the 26.6 size from bit 40 upward.
    uint64_t key = (static_cast<uint64_t>(size26) << 40) | (uint64_t(style.autohint) << 36) |
                   (static_cast<uint64_t>(style.hinting) << 34) | (uint64_t(use.fakeBold) << 33) |
                   (uint64_t(use.fakeItalic) << 32) | glyph;
    auto found = face.boxes.find(key);
    GlyphBox box;
    if (found != face.boxes.end()) {
        box = found->second;
    } else {
        box = load(face, boxSize, size26, style, use, glyph);
        // The whole cache is dropped once it holds more than 65536 boxes, before the new one goes
        // in.
        if (face.boxes.size() > 65536) face.boxes.clear();
        face.boxes[key] = box;
    }
    // Boxes of glyphs drawn as paths are cached in canonical-size units, so one entry serves every
    // size. Here they are scaled linearly, so a request at twice the canonical size doubles every
    // edge.
    if (asPaths && !box.empty()) {
        float scale = size / kCanonicalPathSize;
        box.left *= scale, box.top *= scale, box.right *= scale, box.bottom *= scale;
    }
    return box;
}

// The hinting fontconfig configures for a face found by its family, at
// this whole size; faces found for a character get the defaults. The
// page's own faces are web fonts to the browser, which hints them with its
// defaults whatever the configuration says of their family; the same
// defaults are fixed here, so that they measure alike on every machine.
RenderStyle GlyphBoxes::renderStyle(Face& face, bool named, float size) {
    // Bundled faces get the plain RenderStyle, the same one queryRenderStyle returns before
    // fontconfig is ready.
    if (face.bundled) return RenderStyle{};
    if (!named) {
        // The default is queried once, on first need, and kept for every face found for a
        // character.
        if (!defaultStyle_) defaultStyle_ = queryRenderStyle(nullptr, 0);
        return *defaultStyle_;
    }
    // Sizes are truncated to whole pixels, so 12.7px shares the style of 12px.
    int pixels = static_cast<int>(size);
    auto found = face.renderStyles.find(pixels);
    if (found != face.renderStyles.end()) return found->second;
    RenderStyle style = queryRenderStyle(&face, pixels);
    face.renderStyles[pixels] = style;
    return style;
}

// Builds a pattern from the family, pixel size, slant and a weight of bold at 600 and above,
// otherwise regular, and matches it. From the match it reads hinting and autohint. Properties that
// are absent leave the defaults of RenderStyle in place. Hinting turned off reads as None, and
// styles past slight read as Normal.
RenderStyle GlyphBoxes::queryRenderStyle(const Face* face, int pixels) {
    RenderStyle style;
    if (!fontconfigReady_) return style;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (face) {
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(face->family.c_str()));
        if (pixels > 0) FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
        FcPatternAddInteger(pattern, FC_SLANT, face->slanted ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddInteger(pattern, FC_WEIGHT,
                            face->weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    }
    // Configuration and default substitution both have to run on the pattern before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcBool hinting = FcTrue;
        if (FcPatternGetBool(match, FC_HINTING, 0, &hinting) == FcResultMatch) {
            int hintStyle = FC_HINT_NONE;
            // When hinting is off, the hint style keeps FC_HINT_NONE.
            if (hinting) FcPatternGetInteger(match, FC_HINT_STYLE, 0, &hintStyle);
            style.hinting = hintStyle == FC_HINT_NONE     ? Hinting::None
                            : hintStyle == FC_HINT_SLIGHT ? Hinting::Slight
                                                          : Hinting::Normal;
        }
        FcBool autohint = FcFalse;
        if (FcPatternGetBool(match, FC_AUTOHINT, 0, &autohint) == FcResultMatch)
            style.autohint = autohint;
        // The match and the pattern are both destroyed here; style holds only copied values.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return style;
}

GlyphBox GlyphBoxes::load(Face& face, float size, FT_F26Dot6 size26, RenderStyle style,
                          const FaceUse& use, hb_codepoint_t glyph) {
    if (face.ftSize != size26) {
        // Width and height are set alike at 72 dpi, so 26.6 points equal 26.6 pixels. On failure
        // the cached ftSize is left unchanged.
        if (FT_Set_Char_Size(face.ft, size26, size26, 72, 72) != 0) return {};
        face.ftSize = size26;
    }
    if (face.ftSkewed != use.fakeItalic) {
        // In 16.16, 0x4000 is 0.25, so x becomes x + 0.25y and the outline leans right. The
        // transform stays on the face until it is changed again.
        FT_Matrix matrix{0x10000, use.fakeItalic ? 0x4000 : 0, 0, 0x10000};
        FT_Set_Transform(face.ft, &matrix, nullptr);
        face.ftSkewed = use.fakeItalic;
    }
    // Bitmaps are excluded so that every glyph comes back as an outline.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    flags |= style.hinting == Hinting::None     ? FT_LOAD_NO_HINTING
             : style.hinting == Hinting::Slight ? FT_LOAD_TARGET_LIGHT
                                                : FT_LOAD_TARGET_NORMAL;
    // The autohinter is forced only when some hinting is wanted.
    if (style.autohint && style.hinting != Hinting::None) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (FT_Load_Glyph(face.ft, glyph, flags) != 0) return {};
    FT_GlyphSlot slot = face.ft->glyph;
    // Failed loads, glyphs that are not outlines, and empty outlines such as a space give an empty
    // box.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return {};
    FT_BBox cbox;
    FT_Outline_Get_CBox(&slot->outline, &cbox);
    // The plain control box is taken first, and the stroke can only widen it.
    if (use.fakeBold) addBoldStroke(slot->outline, size, cbox);
    GlyphBox box;
    // 26.6 units become pixels rounded outward, with y flipped so that the top is negative above
    // the baseline. Example: yMax 640 gives top -10, and xMax 650 gives right ceil(10.16) = 11.
    box.left = std::floor(cbox.xMin / 64.0f);
    box.right = std::ceil(cbox.xMax / 64.0f);
    box.top = std::floor(-cbox.yMax / 64.0f);
    box.bottom = std::ceil(-cbox.yMin / 64.0f);
    return box;
}

// Synthetic bold strokes the outline (and fills it), so the box is that of
// the stroke's outer border. The stroker works in 26.6 units; a copy 64
// times larger keeps the miters' reach exact.
void GlyphBoxes::addBoldStroke(const FT_Outline& outline, float size, FT_BBox& cbox) {
    constexpr FT_Fixed kMagnify = 64;
    FT_Outline large;
    if (FT_Outline_New(library_, outline.n_points, outline.n_contours, &large) != 0) return;
    FT_Outline_Copy(&outline, &large);
    // 64 << 16 is 64.0 in 16.16 fixed point.
    FT_Matrix magnify{kMagnify << 16, 0, 0, kMagnify << 16};
    FT_Outline_Transform(&large, &magnify);
    // Half the bold width in 26.6 units times the magnification. At 9px the width is 0.375px,
    // which gives a radius of 0.1875 * 64 * 64 = 768.
    FT_Fixed radius = std::lround(fakeBoldWidth(size) / 2 * 64 * kMagnify);
    // The stroker is made once, on first use, and reused. If creating it fails, the stroke is
    // skipped and the plain box stands.
    if (!stroker_ && FT_Stroker_New(library_, &stroker_) != 0) stroker_ = nullptr;
    FT_UInt points = 0, contours = 0;
    if (stroker_ && radius > 0) {
        // A miter limit of 4.0 in 16.16 fixed point bounds how far sharp corners reach.
        FT_Stroker_Set(stroker_, radius, FT_STROKER_LINECAP_BUTT, FT_STROKER_LINEJOIN_MITER_FIXED,
                       4 << 16);
        if (FT_Stroker_ParseOutline(stroker_, &large, false) == 0 &&
            FT_Stroker_GetCounts(stroker_, &points, &contours) == 0 && points > 0) {
            FT_Outline border;
            if (FT_Outline_New(library_, points, static_cast<FT_Int>(contours), &border) == 0) {
                // FT_Stroker_Export appends to the outline, so the counts start at zero.
                border.n_points = 0;
                border.n_contours = 0;
                FT_Stroker_Export(stroker_, &border);
                FT_BBox b;
                FT_Outline_Get_CBox(&border, &b);
                // Back to 26.6, rounded outwards.
                auto down = [](FT_Pos v) {
                    // down is floor division and up is ceiling division by 64: down(-65) = -((65 +
                    // 63) / 64) = -2, and up(65) = (65 + 63) / 64 = 2.
                    return v >= 0 ? v / kMagnify : -((-v + kMagnify - 1) / kMagnify);
                };
                auto up = [](FT_Pos v) {
                    return v >= 0 ? (v + kMagnify - 1) / kMagnify : -(-v / kMagnify);
                };
                // The stroked border's box is merged with the plain box.
                cbox.xMin = std::min(cbox.xMin, down(b.xMin));
                cbox.yMin = std::min(cbox.yMin, down(b.yMin));
                cbox.xMax = std::max(cbox.xMax, up(b.xMax));
                cbox.yMax = std::max(cbox.yMax, up(b.yMax));
                FT_Outline_Done(library_, &border);
            }
        }
    }
    FT_Outline_Done(library_, &large);
}

} // namespace neumora::fonts
