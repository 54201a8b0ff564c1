#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace neumora::fonts {

enum class Hinting { None, Slight, Normal };

// How fontconfig tells the browser to rasterise a face.
struct RenderStyle {
    Hinting hinting = Hinting::Slight;
    bool autohint = false;
};

// A glyph's ink in whole pixels, y down; empty when left >= right or top >= bottom.
struct GlyphBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return !(left < right && top < bottom); }
};

// The size FreeType is given: Skia passes the float size as truncated 26.6.
inline FT_F26Dot6 ftSizeOf(float size) {
    return static_cast<FT_F26Dot6>(size * 64.0f);
}

class Face;
struct BundledFace;

// A face at one size, as HarfBuzz sees it: the advances come from the
// outlines' linear advances at the 26.6 size FreeType is given, while the
// layout tables (kerning, marks) scale at the exact size.
struct SizedFont {
    Face* face = nullptr;
    hb_font_t* font = nullptr;
    FT_Fixed xScale = 0;     // font units to 26.6 pixels, 16.16, as FreeType computes it
    double advanceScale = 1; // beyond the glyph cache: from the canonical size to the real one
};

// One font file's face, opened once for FreeType (glyph outlines) and once
// for HarfBuzz (layout tables, design-unit advances), with what has been
// learnt of it so far.
class Face {
public:
    // Null when FreeType cannot open the face or it has no outlines.
    static std::unique_ptr<Face> open(FT_Library library, FcPattern* pattern, const char* file,
                                      int index);
    // A face compiled into the program, read where it lies.
    static std::unique_ptr<Face> openBundled(FT_Library library, const BundledFace& bundled);
    Face() = default;
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    bool hasGlyph(char32_t c) const;
    SizedFont& sized(float size);
    // Whether a kerning (GPOS) lookup involves the space glyph.
    bool kernsWithSpace();
    // Whether the face has real small capitals for the script.
    bool hasSmallCaps(hb_script_t script);

    FT_Face ft = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* unitsFont = nullptr; // scale = units per em: returns design units
    unsigned upem = 1000;
    std::string family;
    int weight = 400;
    bool slanted = false;
    // Where the face comes from, so that a drawing device can open its own
    // copy: the compiled-in bytes, or the file and the face's index in it.
    const BundledFace* bundled = nullptr;
    std::string file;
    int index = 0;

    // Kept by the glyph boxes: the size and transform last set on FreeType's
    // face, and the boxes and render styles found so far.
    FT_F26Dot6 ftSize = 0;
    bool ftSkewed = false;
    std::unordered_map<uint64_t, GlyphBox> boxes;
    std::unordered_map<int, RenderStyle> renderStyles; // by whole pixel size

private:
    // Completes a face whose FreeType face is open, with HarfBuzz's view of the same bytes.
    static std::unique_ptr<Face> finish(std::unique_ptr<Face> face, hb_blob_t* blob);

    std::unordered_map<uint32_t, std::unique_ptr<SizedFont>> sizes_; // by the float's bits
    std::unordered_map<uint32_t, bool> smallCapsByScript_;
    int spaceInLayout_ = -1; // unknown
};

// A face as one run uses it: with the browser's synthetic bold or slant when
// the face lacks the weight or the italic asked for.
struct FaceUse {
    Face* face = nullptr;
    bool fakeBold = false;
    bool fakeItalic = false;
    // Found by a family name (not for a character): its hinting is configured by family.
    bool named = true;
};

} // namespace neumora::fonts
