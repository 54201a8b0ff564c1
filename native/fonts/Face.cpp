/*
 * Opens one font face twice over the same bytes, in FreeType and in HarfBuzz, and hands out
 * per-size HarfBuzz fonts whose horizontal advances follow FreeType's arithmetic. open and
 * openBundled each create the FreeType face and fill in family, weight and slant, then pass the
 * bytes to finish. finish builds the HarfBuzz face and a units font scaled to its units per em.
 * sized derives a sub-font of that units font for each size, with an advance callback that turns
 * design units into pixels. The layout queries cache their answers on the face.
 */
#include "Face.h"

#include "BrowserSettings.h"
#include "BundledFaces.h"
#include "FontconfigRules.h"

#include <hb-ot.h>

#include <cstring>

namespace neumora::fonts {

namespace {

// Design units times xScale over 64 give 16.16 pixels: at size 16 with upem 1000, xScale is 1024 *
// 65536 / 1000 ≈ 67109, so 500 units give 500 * 67109 / 64 ≈ 524289, about 8 pixels.
hb_position_t advanceOf(hb_font_t*, void* fontData, hb_codepoint_t glyph, void*) {
    auto* sized = static_cast<SizedFont*>(fontData);
    hb_position_t units = hb_font_get_glyph_h_advance(sized->face->unitsFont, glyph);
    FT_Long advance =
        FT_MulDiv(units, sized->xScale, 64); // 16.16 pixels, FreeType's linear advance
    if (sized->advanceScale != 1) advance = static_cast<FT_Long>(advance * sized->advanceScale);
    return static_cast<hb_position_t>(advance);
}

// Built once and made immutable, so every SizedFont shares it; only the horizontal advance is
// replaced, and other queries go to the parent units font.
hb_font_funcs_t* advanceFuncs() {
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(f, advanceOf, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

} // namespace

// Takes ownership of blob on every path: it is destroyed on the bitmap-only return, and released
// after hb_face_create. When HarfBuzz reports zero units per em, FreeType's value is used, or 1000
// if that is zero too.
std::unique_ptr<Face> Face::finish(std::unique_ptr<Face> face, hb_blob_t* blob) {
    if (!FT_IS_SCALABLE(face->ft)) {
        hb_blob_destroy(blob);
        return nullptr;
    }
    face->hbFace = hb_face_create(blob, static_cast<unsigned>(face->index));
    hb_blob_destroy(blob);
    face->upem = hb_face_get_upem(face->hbFace);
    if (face->upem == 0) face->upem = face->ft->units_per_EM ? face->ft->units_per_EM : 1000;
    face->unitsFont = hb_font_create(face->hbFace);
    hb_ot_font_set_funcs(face->unitsFont);
    hb_font_set_scale(face->unitsFont, static_cast<int>(face->upem), static_cast<int>(face->upem));
    return face;
}

std::unique_ptr<Face> Face::open(FT_Library library, FcPattern* pattern, const char* file,
                                 int index) {
    auto face = std::make_unique<Face>();
    // ft is reset so the destructor never frees a face that was not opened.
    if (!library || FT_New_Face(library, file, index, &face->ft) != 0) {
        face->ft = nullptr;
        return nullptr;
    }
    face->file = file;
    face->index = index;
    if (const char* family = patternString(pattern, FC_FAMILY)) face->family = family;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
        face->weight = cssWeight(weight);
    int slant = FC_SLANT_ROMAN;
    // A pattern without a slant stays roman, so only an italic or oblique slant marks the face
    // slanted.
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    face->slanted = slant != FC_SLANT_ROMAN;
    return finish(std::move(face), hb_blob_create_from_file(file));
}

std::unique_ptr<Face> Face::openBundled(FT_Library library, const BundledFace& bundled) {
    auto face = std::make_unique<Face>();
    // FreeType and the read-only HarfBuzz blob both read the compiled-in bytes where they lie, so
    // those bytes must outlive the face.
    if (!library || FT_New_Memory_Face(library, bundled.data, static_cast<FT_Long>(bundled.size), 0,
                                       &face->ft) != 0) {
        face->ft = nullptr;
        return nullptr;
    }
    // What the style sheet declares, as the browser takes a web font.
    face->bundled = &bundled;
    face->file = bundled.file;
    face->family = bundled.family;
    face->weight = bundled.weight;
    face->slanted = bundled.italic;
    return finish(std::move(face), hb_blob_create(reinterpret_cast<const char*>(bundled.data),
                                                  static_cast<unsigned>(bundled.size),
                                                  HB_MEMORY_MODE_READONLY, nullptr, nullptr));
}

Face::~Face() {
    // SizedFont does not free its HarfBuzz font, so each cached size's font is destroyed here.
    for (auto& entry : sizes_)
        hb_font_destroy(entry.second->font);
    if (unitsFont) hb_font_destroy(unitsFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (ft) FT_Done_Face(ft);
}

bool Face::hasGlyph(char32_t c) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is .notdef, so a character mapped to it counts as missing.
    return hb_font_get_nominal_glyph(unitsFont, c, &glyph) && glyph != 0;
}

SizedFont& Face::sized(float size) {
    uint32_t bits;
    // Sizes are keyed by the float's exact bits, so sizes differing only in the last bit get
    // separate fonts.
    std::memcpy(&bits, &size, sizeof bits);
    auto found = sizes_.find(bits);
    if (found != sizes_.end()) return *found->second;
    // Past 64 cached sizes all are dropped at once, and any SizedFont reference handed out before
    // becomes invalid.
    if (sizes_.size() > 64) {
        for (auto& entry : sizes_)
            hb_font_destroy(entry.second->font);
        sizes_.clear();
    }
    auto s = std::make_unique<SizedFont>();
    s->face = this;
    // Beyond the glyph cache's sizes, advances are those of the canonical size, scaled.
    float ftSize = size > kMaxCachedGlyphSize ? kCanonicalPathSize : size;
    s->advanceScale = size > kMaxCachedGlyphSize ? double(size) / kCanonicalPathSize : 1.0;
    s->xScale = FT_DivFix(ftSizeOf(ftSize), static_cast<FT_Long>(upem));
    s->font = hb_font_create_sub_font(unitsFont);
    // The scale is the size in 16.16, so layout positions come out in the same units as
    // advanceOf's advances.
    int scale = static_cast<int>(size * 65536.0f);
    hb_font_set_scale(s->font, scale, scale);
    hb_font_set_funcs(s->font, advanceFuncs(), s.get(), nullptr);
    SizedFont& result = *s;
    sizes_[bits] = std::move(s);
    return result;
}

bool Face::kernsWithSpace() {
    if (spaceInLayout_ >= 0) return spaceInLayout_ == 1;
    bool found = false;
    hb_codepoint_t space = 0;
    if (hb_font_get_nominal_glyph(unitsFont, ' ', &space)) {
        hb_set_t* glyphs = hb_set_create();
        unsigned lookups = hb_ot_layout_table_get_lookup_count(hbFace, HB_OT_TAG_GPOS);
        // The glyphs of successive GPOS lookups accumulate in one set, and the loop stops at the
        // first lookup after which the space glyph is in it.
        for (unsigned i = 0; i < lookups && !found; ++i) {
            hb_ot_layout_lookup_collect_glyphs(hbFace, HB_OT_TAG_GPOS, i, glyphs, glyphs, glyphs,
                                               nullptr);
            found = hb_set_has(glyphs, space);
        }
        hb_set_destroy(glyphs);
    }
    spaceInLayout_ = found ? 1 : 0;
    return found;
}

bool Face::hasSmallCaps(hb_script_t script) {
    auto found = smallCapsByScript_.find(script);
    if (found != smallCapsByScript_.end()) return found->second;
    hb_tag_t scriptTags[HB_OT_MAX_TAGS_PER_SCRIPT];
    unsigned scriptCount = HB_OT_MAX_TAGS_PER_SCRIPT;
    hb_ot_tags_from_script_and_language(script, HB_LANGUAGE_INVALID, &scriptCount, scriptTags,
                                        nullptr, nullptr);
    unsigned scriptIndex = 0;
    // smcp is looked for only under the default language system of the script GSUB selects from
    // these tags.
    hb_ot_layout_table_select_script(hbFace, HB_OT_TAG_GSUB, scriptCount, scriptTags, &scriptIndex,
                                     nullptr);
    bool has = hb_ot_layout_language_find_feature(hbFace, HB_OT_TAG_GSUB, scriptIndex,
                                                  HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX,
                                                  HB_TAG('s', 'm', 'c', 'p'), nullptr);
    smallCapsByScript_[script] = has;
    return has;
}

} // namespace neumora::fonts
