// Measures text as Chromium on this same machine would draw it, so that the
// command-line renderer lays out exactly what the page shows.
//
// Chromium on Linux picks faces through Skia's fontconfig interface, shapes
// with HarfBuzz and takes advances and glyph bounds from Skia's FreeType
// glyph cache; each of those steps leaves its mark on the numbers (which
// family is accepted, 26.6 sizes, hinted and rounded-out ink boxes), so the
// same steps are retraced here with the same libraries.
#include "NativeTextMeasurer.h"

#include "drawing/FixedTextMeasurer.h"
#include "drawing/FontShorthand.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb-ot.h>
#include <hb.h>

#include <locale.h>
#include <strings.h>
#include <unistd.h>
#include <wctype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace neumora {

namespace {

// ---------------------------------------------------------------------------
// Browser settings of a stock Chromium on Linux

// The faces the generic families stand for (the default font settings).
constexpr const char* kStandardFamily = "Times New Roman";
constexpr const char* kSerifFamily = "Times New Roman";
constexpr const char* kSansSerifFamily = "Arial";
constexpr const char* kMonospaceFamily = "Monospace";
constexpr const char* kCursiveFamily = "Comic Sans MS";
constexpr const char* kFantasyFamily = "Impact";
// The language the page's text is assumed to be in when fallback fonts are
// sorted (the browser's default locale).
constexpr const char* kLocale = "en-us";
// Synthesised small capitals: lower case drawn as upper case at this ratio,
// at a whole pixel size.
constexpr float kSmallCapsScale = 0.7f;
// Beyond this size the glyph cache gives way to outlines at a canonical size.
constexpr float kMaxCachedGlyphSize = 256;
constexpr float kCanonicalPathSize = 64;
constexpr double kMaxFontSize = 10000;
constexpr size_t kMetricsCacheSize = 4096;

// ---------------------------------------------------------------------------
// Weights: CSS on one side, fontconfig's scale on the other, mapped piecewise
// linearly as Skia does both ways.

struct WeightPoint {
    double from;
    double to;
};

int mapWeight(double value, const WeightPoint* points, size_t count) {
    if (value < points[0].from) return static_cast<int>(points[0].to);
    for (size_t i = 0; i + 1 < count; ++i) {
        if (value < points[i + 1].from) {
            const WeightPoint& a = points[i];
            const WeightPoint& b = points[i + 1];
            return static_cast<int>(
                a.to + std::lround((value - a.from) * (b.to - a.to) / (b.from - a.from)));
        }
    }
    return static_cast<int>(points[count - 1].to);
}

int fontconfigWeight(int cssWeight) {
    static constexpr WeightPoint points[] = {{100, FC_WEIGHT_THIN},   {200, FC_WEIGHT_EXTRALIGHT},
                                             {300, FC_WEIGHT_LIGHT},  {400, FC_WEIGHT_REGULAR},
                                             {500, FC_WEIGHT_MEDIUM}, {600, FC_WEIGHT_DEMIBOLD},
                                             {700, FC_WEIGHT_BOLD},   {800, FC_WEIGHT_EXTRABOLD},
                                             {900, FC_WEIGHT_BLACK},  {1000, FC_WEIGHT_EXTRABLACK}};
    return mapWeight(cssWeight, points, std::size(points));
}

int cssWeight(int fcWeight) {
    static constexpr WeightPoint points[] = {
        {FC_WEIGHT_THIN, 100},      {FC_WEIGHT_EXTRALIGHT, 200}, {FC_WEIGHT_LIGHT, 300},
        {FC_WEIGHT_DEMILIGHT, 350}, {FC_WEIGHT_BOOK, 380},       {FC_WEIGHT_REGULAR, 400},
        {FC_WEIGHT_MEDIUM, 500},    {FC_WEIGHT_DEMIBOLD, 600},   {FC_WEIGHT_BOLD, 700},
        {FC_WEIGHT_EXTRABOLD, 800}, {FC_WEIGHT_BLACK, 900},      {FC_WEIGHT_EXTRABLACK, 1000}};
    return mapWeight(fcWeight, points, std::size(points));
}

// ---------------------------------------------------------------------------
// Which fontconfig answers the browser takes

// Names for which any face fontconfig offers is good enough.
bool fallbackAllowed(const std::string& family) {
    return family.empty() || strcasecmp(family.c_str(), "sans") == 0 ||
           strcasecmp(family.c_str(), "serif") == 0 || strcasecmp(family.c_str(), "monospace") == 0;
}

// Families whose faces share their metrics: the browser takes one when
// fontconfig offers it for another, though under a different name.
int metricClass(const char* family) {
    static constexpr struct {
        int group;
        const char* name;
    } classes[] = {
        {1, "Arial"},           {1, "Arimo"},      {1, "Liberation Sans"},
        {2, "Times New Roman"}, {2, "Tinos"},      {2, "Liberation Serif"},
        {3, "Courier New"},     {3, "Cousine"},    {3, "Liberation Mono"},
        {4, "Symbol"},          {4, "Symbol Neu"}, {5, "Cambria"},
        {5, "Caladea"},         {6, "Calibri"},    {6, "Carlito"},
    };
    for (const auto& c : classes)
        if (strcasecmp(family, c.name) == 0) return c.group;
    return 0;
}

bool metricCompatible(const char* requested, const char* offered) {
    int group = metricClass(requested);
    return group != 0 && group == metricClass(offered);
}

// The browser retries a few missing families under another name.
const char* alternateFamily(const std::string& family) {
    static constexpr std::pair<const char*, const char*> pairs[] = {
        {"Courier", "Courier New"},   {"Courier New", "Courier"}, {"Times", "Times New Roman"},
        {"Times New Roman", "Times"}, {"Arial", "Helvetica"},     {"Helvetica", "Arial"}};
    for (const auto& p : pairs)
        if (strcasecmp(family.c_str(), p.first) == 0) return p.second;
    return nullptr;
}

const char* patternString(FcPattern* pattern, const char* object, int id = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, id, &value) != FcResultMatch) return nullptr;
    return reinterpret_cast<const char*>(value);
}

// Only scalable SFNT faces (TrueType or CFF outlines) that can be read.
bool usablePattern(FcPattern* pattern) {
    FcBool scalable = FcFalse;
    if (FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
        return false;
    const char* format = patternString(pattern, FC_FONTFORMAT);
    if (format && std::strcmp(format, "TrueType") != 0 && std::strcmp(format, "CFF") != 0)
        return false;
    const char* file = patternString(pattern, FC_FILE);
    return file && access(file, R_OK) == 0;
}

// ---------------------------------------------------------------------------
// Text helpers

char32_t codePointAt(std::u16string_view text, size_t i, size_t& next) {
    char16_t c = text[i];
    next = i + 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        next = i + 2;
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return c;
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isMark(hb_unicode_funcs_t* unicode, char32_t c) {
    hb_unicode_general_category_t category = hb_unicode_general_category(unicode, c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

// Upper case for synthesised small capitals. The C library's table for
// C.UTF-8 covers all of Unicode's simple mappings; without it, Latin-1 and
// Latin Extended-A are mapped by hand. The Latin letters whose capitals are
// two or three letters (sharp s, the ligatures) are expanded as the
// browser's full case mapping does.
class UpperCase {
public:
    UpperCase() { locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0)); }
    ~UpperCase() {
        if (locale_) freelocale(locale_);
    }
    UpperCase(const UpperCase&) = delete;
    UpperCase& operator=(const UpperCase&) = delete;

    // Appends the upper case of c; false when c has no other case.
    bool append(std::u16string& out, char32_t c) const {
        static constexpr struct {
            char32_t from;
            const char16_t* to;
        } expanding[] = {{0xDF, u"SS"},        {0x149, u"\u02BCN"},  {0x1F0, u"J\u030C"},
                         {0x1E96, u"H\u0331"}, {0x1E97, u"T\u0308"}, {0x1E98, u"W\u030A"},
                         {0x1E99, u"Y\u030A"}, {0x1E9A, u"A\u02BE"}, {0xFB00, u"FF"},
                         {0xFB01, u"FI"},      {0xFB02, u"FL"},      {0xFB03, u"FFI"},
                         {0xFB04, u"FFL"},     {0xFB05, u"ST"},      {0xFB06, u"ST"}};
        for (const auto& e : expanding) {
            if (e.from == c) {
                out += e.to;
                return true;
            }
        }
        char32_t upper = map(c);
        appendUtf16(out, upper);
        return upper != c;
    }

private:
    char32_t map(char32_t c) const {
        if (locale_) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale_));
        if (c >= 'a' && c <= 'z') return c - 32;
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
        if (c == 0xFF) return 0x178;
        if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
            bool oddIsLower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
            if (oddIsLower) return (c & 1) ? c - 1 : c;
            if (c == 0x17F) return 'S';
            return (c & 1) ? c : c - 1;
        }
        if (c == 0x131) return 'I';
        return c;
    }

    locale_t locale_ = static_cast<locale_t>(0);
};

// ---------------------------------------------------------------------------
// Faces

enum class Hinting { None, Slight, Normal };

struct GlyphBox { // whole pixels, y down; empty when left >= right or top >= bottom
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return !(left < right && top < bottom); }
};

struct Face;

// A face at one size, as HarfBuzz sees it: the advances come from the
// outlines' linear advances at the 26.6 size FreeType is given, while the
// layout tables (kerning, marks) scale at the exact size.
struct SizedFont {
    Face* face = nullptr;
    hb_font_t* font = nullptr;
    FT_Fixed xScale = 0;     // font units to 26.6 pixels, 16.16, as FreeType computes it
    double advanceScale = 1; // beyond the glyph cache: from the canonical size to the real one
};

struct Face {
    FT_Face ft = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* unitsFont = nullptr; // scale = units per em: returns design units
    unsigned upem = 1000;
    std::string family;
    int weight = 400;
    bool slanted = false;
    FT_F26Dot6 ftSize = 0;
    bool ftSkewed = false;
    std::unordered_map<uint64_t, GlyphBox> boxes;
    std::unordered_map<uint32_t, std::unique_ptr<SizedFont>> sizes;
    std::unordered_map<int, std::pair<Hinting, bool>>
        renderStyles; // by whole pixel size: hinting, autohint
    std::unordered_map<uint32_t, bool> smallCapsByScript;
    int spaceInLayout = -1; // unknown

    ~Face() {
        for (auto& entry : sizes)
            hb_font_destroy(entry.second->font);
        if (unitsFont) hb_font_destroy(unitsFont);
        if (hbFace) hb_face_destroy(hbFace);
        if (ft) FT_Done_Face(ft);
    }

    bool hasGlyph(char32_t c) const {
        hb_codepoint_t glyph = 0;
        return hb_font_get_nominal_glyph(unitsFont, c, &glyph) && glyph != 0;
    }
};

// A face as one run uses it: with the browser's synthetic bold or slant when
// the face lacks the weight or the italic asked for.
struct FaceUse {
    Face* face = nullptr;
    bool fakeBold = false;
    bool fakeItalic = false;
    bool named =
        true; // found by a family name (not for a character): its hinting is configured by family
};

hb_position_t advanceOf(hb_font_t*, void* fontData, hb_codepoint_t glyph, void*) {
    auto* sized = static_cast<SizedFont*>(fontData);
    hb_position_t units = hb_font_get_glyph_h_advance(sized->face->unitsFont, glyph);
    FT_Long advance =
        FT_MulDiv(units, sized->xScale, 64); // 16.16 pixels, FreeType's linear advance
    if (sized->advanceScale != 1) advance = static_cast<FT_Long>(advance * sized->advanceScale);
    return static_cast<hb_position_t>(advance);
}

hb_font_funcs_t* advanceFuncs() {
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(f, advanceOf, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

// The stroke width of synthetic bold: 1/24 of the size at 9px and below,
// 1/32 at 36px and above, linear in between.
float fakeBoldWidth(float size) {
    float ratio = size <= 9    ? 1.0f / 24
                  : size >= 36 ? 1.0f / 32
                               : 1.0f / 24 + (size - 9) / 27 * (1.0f / 32 - 1.0f / 24);
    return size * ratio;
}

// The size FreeType is given: Skia passes the float size as truncated 26.6.
FT_F26Dot6 ftSizeOf(float size) {
    return static_cast<FT_F26Dot6>(size * 64.0f);
}

// Whether the glyph cache gives way to outlines at the canonical size.
bool drawnAsPaths(float size, bool fakeItalic) {
    double skew = fakeItalic ? 0.25 * size : 0;
    return std::sqrt(double(size) * size + skew * skew) > kMaxCachedGlyphSize;
}

// ---------------------------------------------------------------------------
// Metrics cache: recent (font, text) pairs, least recently used dropped first.

class MetricsCache {
public:
    const TextMetrics* find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->second;
    }
    void insert(std::string key, const TextMetrics& metrics) {
        entries_.emplace_front(std::move(key), metrics);
        index_[entries_.front().first] = entries_.begin();
        if (entries_.size() > kMetricsCacheSize) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
    }

private:
    using Entry = std::pair<std::string, TextMetrics>;
    std::list<Entry> entries_;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

// The ink of a run: the union of its glyphs' boxes, in pixels, y down.
struct Ink {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    void add(double l, double t, double r, double b) {
        if (!any) {
            left = l, top = t, right = r, bottom = b;
            any = true;
            return;
        }
        left = std::min(left, l), top = std::min(top, t);
        right = std::max(right, r), bottom = std::max(bottom, b);
    }
};

struct Chain {
    std::vector<FaceUse> faces; // the family list's faces in order, then the standard face
    std::string firstFamily;    // as written (a generic by its keyword)
    FaceUse lastResort;         // the generic's fontconfig default, in the run's style
};

} // namespace

// ---------------------------------------------------------------------------

struct NativeTextMeasurer::Impl {
    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    bool fontconfigReady = false;
    hb_buffer_t* buffer = nullptr;
    hb_unicode_funcs_t* unicode = nullptr;
    hb_language_t language = nullptr;
    UpperCase upperCase;
    FixedTextMeasurer fixed;

    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces; // by file and index
    std::unordered_map<std::string, Face*> matches;                     // family|weight|italic
    std::unordered_map<std::string, Chain> chains;                      // families|weight|italic
    std::optional<std::vector<FcPattern*>> fallbackFonts;               // sorted for the locale
    std::optional<std::pair<Hinting, bool>> defaultStyle;
    FcFontSet* fallbackSet = nullptr;
    std::unordered_map<char32_t, Face*> fallbackByChar;
    MetricsCache metrics;

    Impl() {
        fontconfigReady = FcInit();
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
        buffer = hb_buffer_create();
        unicode = hb_unicode_funcs_get_default();
        language = hb_language_from_string(kLocale, -1);
    }

    ~Impl() {
        faces.clear();
        if (fallbackSet) FcFontSetDestroy(fallbackSet);
        hb_buffer_destroy(buffer);
        if (stroker) FT_Stroker_Done(stroker);
        if (library) FT_Done_FreeType(library);
    }

    // ---- faces ------------------------------------------------------------

    Face* faceFor(FcPattern* pattern) {
        const char* file = patternString(pattern, FC_FILE);
        if (!file) return nullptr;
        int index = 0;
        FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
        auto key = std::make_pair(std::string(file), index);
        auto found = faces.find(key);
        if (found != faces.end()) return found->second.get();

        auto face = std::make_unique<Face>();
        if (!library || FT_New_Face(library, file, index, &face->ft) != 0) {
            face->ft = nullptr;
            faces[key] = nullptr;
            return nullptr;
        }
        if (!FT_IS_SCALABLE(face->ft)) {
            faces[key] = nullptr;
            return nullptr;
        }
        hb_blob_t* blob = hb_blob_create_from_file(file);
        face->hbFace = hb_face_create(blob, static_cast<unsigned>(index));
        hb_blob_destroy(blob);
        face->upem = hb_face_get_upem(face->hbFace);
        if (face->upem == 0) face->upem = face->ft->units_per_EM ? face->ft->units_per_EM : 1000;
        face->unitsFont = hb_font_create(face->hbFace);
        hb_ot_font_set_funcs(face->unitsFont);
        hb_font_set_scale(face->unitsFont, static_cast<int>(face->upem),
                          static_cast<int>(face->upem));
        if (const char* family = patternString(pattern, FC_FAMILY)) face->family = family;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
            face->weight = cssWeight(weight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
        face->slanted = slant != FC_SLANT_ROMAN;
        Face* result = face.get();
        faces[key] = std::move(face);
        return result;
    }

    FaceUse useOf(Face* face, int weight, bool italic) const {
        FaceUse use;
        use.face = face;
        use.fakeBold = weight > face->weight + 200;
        use.fakeItalic = italic && !face->slanted;
        return use;
    }

    // Skia's fontconfig interface: fontconfig's best face for the family,
    // taken only when it is that family, a family the configuration puts
    // first for it, or a metric-compatible one.
    Face* matchFamily(const std::string& family, int weight, bool italic) {
        if (!fontconfigReady) return nullptr;
        std::string key = family + '|' + std::to_string(weight) + (italic ? "i" : "r");
        auto cached = matches.find(key);
        if (cached != matches.end()) return cached->second;

        FcPattern* pattern = FcPatternCreate();
        if (!family.empty())
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, fontconfigWeight(weight));
        FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        std::string postConfig;
        if (const char* first = patternString(pattern, FC_FAMILY)) postConfig = first;

        Face* face = nullptr;
        FcResult result = FcResultNoMatch;
        FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        if (set) {
            FcPattern* match = nullptr;
            for (int i = 0; i < set->nfont && !match; ++i)
                if (usablePattern(set->fonts[i])) match = set->fonts[i];
            bool acceptable = match != nullptr;
            if (match && !fallbackAllowed(family)) {
                acceptable = false;
                for (int id = 0; !acceptable; ++id) {
                    const char* offered = patternString(match, FC_FAMILY, id);
                    if (!offered) break;
                    acceptable = strcasecmp(postConfig.c_str(), offered) == 0 ||
                                 strcasecmp(family.c_str(), offered) == 0 ||
                                 metricCompatible(family.c_str(), offered);
                }
            }
            if (acceptable) face = faceFor(match);
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
        matches[key] = face;
        return face;
    }

    Face* platformFace(const std::string& family, int weight, bool italic) {
        if (Face* face = matchFamily(family, weight, italic)) return face;
        if (const char* alternate = alternateFamily(family))
            return matchFamily(alternate, weight, italic);
        return nullptr;
    }

    const Chain& chainFor(const std::string& families, int weight, bool italic) {
        std::string key = families + '|' + std::to_string(weight) + (italic ? "i" : "r");
        auto cached = chains.find(key);
        if (cached != chains.end()) return cached->second;
        if (chains.size() > 256) chains.clear();

        Chain chain;
        auto add = [&](Face* face) {
            if (!face) return;
            for (const FaceUse& use : chain.faces)
                if (use.face == face) return;
            chain.faces.push_back(useOf(face, weight, italic));
        };
        std::string lastResort; // fontconfig's name for the list's generic, empty for none
        bool lastResortSet = false;
        for (const FontFamilyName& family : FontShorthand::parseFamilyList(families)) {
            if (chain.firstFamily.empty()) chain.firstFamily = family.name;
            if (!family.generic) {
                add(platformFace(family.name, weight, italic));
                continue;
            }
            const std::string& g = family.name;
            if (!lastResortSet) {
                lastResortSet = true;
                lastResort = g == "serif"        ? "serif"
                             : g == "sans-serif" ? "sans"
                             : g == "monospace"  ? "monospace"
                             : g == "cursive"    ? "cursive"
                             : g == "fantasy"    ? "fantasy"
                                                 : "";
            }
            if (g == "serif")
                add(platformFace(kSerifFamily, weight, italic));
            else if (g == "sans-serif")
                add(platformFace(kSansSerifFamily, weight, italic));
            else if (g == "monospace")
                add(platformFace(kMonospaceFamily, weight, italic));
            else if (g == "cursive")
                add(platformFace(kCursiveFamily, weight, italic));
            else if (g == "fantasy")
                add(platformFace(kFantasyFamily, weight, italic));
            else if (g == "system-ui")
                add(matchFamily("sans", weight, italic));
            // the other generics name nothing on this platform
        }
        // The last resort: fontconfig's default for the generic (or its
        // default face), then the names every system is expected to have.
        Face* last = matchFamily(lastResort, weight, italic);
        if (!last) last = matchFamily("Sans", weight, italic);
        if (!last) last = matchFamily("Arial", weight, italic);
        if (last) {
            chain.lastResort = useOf(last, weight, italic);
            chain.lastResort.named = !lastResort.empty();
        }
        // After the list comes the standard face, or the last resort in its stead.
        Face* standard = platformFace(kStandardFamily, weight, italic);
        add(standard ? standard : last);
        return chains.emplace(std::move(key), std::move(chain)).first->second;
    }

    // The face fontconfig sorts first for the locale among those that have
    // the character; regular faces come first, whatever the run asks for.
    Face* fallbackFace(char32_t c) {
        auto cached = fallbackByChar.find(c);
        if (cached != fallbackByChar.end()) return cached->second;
        if (!fallbackFonts) {
            fallbackFonts.emplace();
            if (fontconfigReady) {
                FcPattern* pattern = FcPatternCreate();
                FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(kLocale));
                FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
                FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
                FcDefaultSubstitute(pattern);
                FcResult result = FcResultNoMatch;
                fallbackSet = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
                FcPatternDestroy(pattern);
                if (fallbackSet)
                    for (int i = 0; i < fallbackSet->nfont; ++i)
                        if (usablePattern(fallbackSet->fonts[i]))
                            fallbackFonts->push_back(fallbackSet->fonts[i]);
            }
        }
        Face* face = nullptr;
        for (FcPattern* pattern : *fallbackFonts) {
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            if (!FcCharSetHasChar(charset, c)) continue;
            face = faceFor(pattern);
            if (face) break;
        }
        if (fallbackByChar.size() > 65536) fallbackByChar.clear();
        fallbackByChar[c] = face;
        return face;
    }

    // ---- sizes and glyph boxes ---------------------------------------------

    SizedFont& sized(Face& face, float size) {
        uint32_t bits;
        std::memcpy(&bits, &size, sizeof bits);
        auto found = face.sizes.find(bits);
        if (found != face.sizes.end()) return *found->second;
        if (face.sizes.size() > 64) {
            for (auto& entry : face.sizes)
                hb_font_destroy(entry.second->font);
            face.sizes.clear();
        }
        auto s = std::make_unique<SizedFont>();
        s->face = &face;
        // Beyond the glyph cache's sizes, advances are those of the canonical size, scaled.
        float ftSize = size > kMaxCachedGlyphSize ? kCanonicalPathSize : size;
        s->advanceScale = size > kMaxCachedGlyphSize ? double(size) / kCanonicalPathSize : 1.0;
        s->xScale = FT_DivFix(ftSizeOf(ftSize), static_cast<FT_Long>(face.upem));
        s->font = hb_font_create_sub_font(face.unitsFont);
        int scale = static_cast<int>(size * 65536.0f);
        hb_font_set_scale(s->font, scale, scale);
        hb_font_set_funcs(s->font, advanceFuncs(), s.get(), nullptr);
        SizedFont& result = *s;
        face.sizes[bits] = std::move(s);
        return result;
    }

    // The hinting fontconfig configures for a face found by its family, at
    // this whole size; faces found for a character get the defaults.
    std::pair<Hinting, bool> renderStyle(Face& face, bool named, float size) {
        if (!named) {
            if (!defaultStyle) defaultStyle = queryRenderStyle(nullptr, 0);
            return *defaultStyle;
        }
        int pixels = static_cast<int>(size);
        auto found = face.renderStyles.find(pixels);
        if (found != face.renderStyles.end()) return found->second;
        std::pair<Hinting, bool> style = queryRenderStyle(&face, pixels);
        face.renderStyles[pixels] = style;
        return style;
    }

    std::pair<Hinting, bool> queryRenderStyle(const Face* face, int pixels) {
        std::pair<Hinting, bool> style{Hinting::Slight, false};
        if (!fontconfigReady) return style;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        if (face) {
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(face->family.c_str()));
            if (pixels > 0) FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
            FcPatternAddInteger(pattern, FC_SLANT,
                                face->slanted ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcPatternAddInteger(pattern, FC_WEIGHT,
                                face->weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        }
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcBool hinting = FcTrue;
            if (FcPatternGetBool(match, FC_HINTING, 0, &hinting) == FcResultMatch) {
                int hintStyle = FC_HINT_NONE;
                if (hinting) FcPatternGetInteger(match, FC_HINT_STYLE, 0, &hintStyle);
                style.first = hintStyle == FC_HINT_NONE     ? Hinting::None
                              : hintStyle == FC_HINT_SLIGHT ? Hinting::Slight
                                                            : Hinting::Normal;
            }
            FcBool autohint = FcFalse;
            if (FcPatternGetBool(match, FC_AUTOHINT, 0, &autohint) == FcResultMatch)
                style.second = autohint;
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return style;
    }

    // The glyph's bounds as Skia's glyph cache keeps them: the (hinted)
    // outline's control box, emboldened or slanted when synthesised,
    // rounded out to whole pixels.
    GlyphBox glyphBox(const FaceUse& use, float size, hb_codepoint_t glyph) {
        Face& face = *use.face;
        const bool asPaths = drawnAsPaths(size, use.fakeItalic);
        const float boxSize = asPaths ? kCanonicalPathSize : size;
        const FT_F26Dot6 size26 = ftSizeOf(boxSize);
        if (size26 <= 0) return {};
        std::pair<Hinting, bool> style = renderStyle(face, use.named, size);
        Hinting hinting = style.first;
        if (asPaths || use.fakeItalic)
            hinting = Hinting::None; // slanted or outline text is not hinted
        const bool autohint = style.second && !asPaths;
        uint64_t key = (static_cast<uint64_t>(size26) << 40) | (uint64_t(autohint) << 36) |
                       (static_cast<uint64_t>(hinting) << 34) | (uint64_t(use.fakeBold) << 33) |
                       (uint64_t(use.fakeItalic) << 32) | glyph;
        auto found = face.boxes.find(key);
        GlyphBox box;
        if (found != face.boxes.end()) {
            box = found->second;
        } else {
            box = loadBox(face, boxSize, size26, hinting, autohint, use, glyph);
            if (face.boxes.size() > 65536) face.boxes.clear();
            face.boxes[key] = box;
        }
        if (asPaths && !box.empty()) {
            float scale = size / kCanonicalPathSize;
            box.left *= scale, box.top *= scale, box.right *= scale, box.bottom *= scale;
        }
        return box;
    }

    GlyphBox loadBox(Face& face, float size, FT_F26Dot6 size26, Hinting hinting, bool autohint,
                     const FaceUse& use, hb_codepoint_t glyph) {
        if (face.ftSize != size26) {
            if (FT_Set_Char_Size(face.ft, size26, size26, 72, 72) != 0) return {};
            face.ftSize = size26;
        }
        if (face.ftSkewed != use.fakeItalic) {
            FT_Matrix matrix{0x10000, use.fakeItalic ? 0x4000 : 0, 0, 0x10000};
            FT_Set_Transform(face.ft, &matrix, nullptr);
            face.ftSkewed = use.fakeItalic;
        }
        FT_Int32 flags = FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
        flags |= hinting == Hinting::None     ? FT_LOAD_NO_HINTING
                 : hinting == Hinting::Slight ? FT_LOAD_TARGET_LIGHT
                                              : FT_LOAD_TARGET_NORMAL;
        if (autohint && hinting != Hinting::None) flags |= FT_LOAD_FORCE_AUTOHINT;
        if (FT_Load_Glyph(face.ft, glyph, flags) != 0) return {};
        FT_GlyphSlot slot = face.ft->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return {};
        FT_BBox cbox;
        FT_Outline_Get_CBox(&slot->outline, &cbox);
        if (use.fakeBold) {
            // Synthetic bold strokes the outline (and fills it), so the box is
            // that of the stroke's outer border. The stroker works in 26.6
            // units; a copy 64 times larger keeps the miters' reach exact.
            constexpr FT_Fixed kMagnify = 64;
            FT_Outline large;
            if (FT_Outline_New(library, slot->outline.n_points, slot->outline.n_contours, &large) ==
                0) {
                FT_Outline_Copy(&slot->outline, &large);
                FT_Matrix magnify{kMagnify << 16, 0, 0, kMagnify << 16};
                FT_Outline_Transform(&large, &magnify);
                FT_Fixed radius = std::lround(fakeBoldWidth(size) / 2 * 64 * kMagnify);
                if (!stroker && FT_Stroker_New(library, &stroker) != 0) stroker = nullptr;
                FT_UInt points = 0, contours = 0;
                if (stroker && radius > 0) {
                    FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_BUTT,
                                   FT_STROKER_LINEJOIN_MITER_FIXED, 4 << 16);
                    if (FT_Stroker_ParseOutline(stroker, &large, false) == 0 &&
                        FT_Stroker_GetCounts(stroker, &points, &contours) == 0 && points > 0) {
                        FT_Outline border;
                        if (FT_Outline_New(library, points, static_cast<FT_Int>(contours),
                                           &border) == 0) {
                            border.n_points = 0;
                            border.n_contours = 0;
                            FT_Stroker_Export(stroker, &border);
                            FT_BBox b;
                            FT_Outline_Get_CBox(&border, &b);
                            // Back to 26.6, rounded outwards.
                            auto down = [](FT_Pos v) {
                                return v >= 0 ? v / kMagnify : -((-v + kMagnify - 1) / kMagnify);
                            };
                            auto up = [](FT_Pos v) {
                                return v >= 0 ? (v + kMagnify - 1) / kMagnify : -(-v / kMagnify);
                            };
                            cbox.xMin = std::min(cbox.xMin, down(b.xMin)),
                            cbox.yMin = std::min(cbox.yMin, down(b.yMin));
                            cbox.xMax = std::max(cbox.xMax, up(b.xMax)),
                            cbox.yMax = std::max(cbox.yMax, up(b.yMax));
                            FT_Outline_Done(library, &border);
                        }
                    }
                }
                FT_Outline_Done(library, &large);
            }
        }
        GlyphBox box;
        box.left = std::floor(cbox.xMin / 64.0f);
        box.right = std::ceil(cbox.xMax / 64.0f);
        box.top = std::floor(-cbox.yMax / 64.0f);
        box.bottom = std::ceil(-cbox.yMin / 64.0f);
        return box;
    }

    // Whether a kerning (GPOS) lookup involves the space glyph.
    bool spaceInLayout(Face& face) {
        if (face.spaceInLayout >= 0) return face.spaceInLayout == 1;
        bool found = false;
        hb_codepoint_t space = 0;
        if (hb_font_get_nominal_glyph(face.unitsFont, ' ', &space)) {
            hb_set_t* glyphs = hb_set_create();
            unsigned lookups = hb_ot_layout_table_get_lookup_count(face.hbFace, HB_OT_TAG_GPOS);
            for (unsigned i = 0; i < lookups && !found; ++i) {
                hb_ot_layout_lookup_collect_glyphs(face.hbFace, HB_OT_TAG_GPOS, i, glyphs, glyphs,
                                                   glyphs, nullptr);
                found = hb_set_has(glyphs, space);
            }
            hb_set_destroy(glyphs);
        }
        face.spaceInLayout = found ? 1 : 0;
        return found;
    }

    bool hasSmallCaps(Face& face, hb_script_t script) {
        auto found = face.smallCapsByScript.find(script);
        if (found != face.smallCapsByScript.end()) return found->second;
        hb_tag_t scriptTags[HB_OT_MAX_TAGS_PER_SCRIPT];
        unsigned scriptCount = HB_OT_MAX_TAGS_PER_SCRIPT;
        hb_ot_tags_from_script_and_language(script, HB_LANGUAGE_INVALID, &scriptCount, scriptTags,
                                            nullptr, nullptr);
        unsigned scriptIndex = 0;
        hb_ot_layout_table_select_script(face.hbFace, HB_OT_TAG_GSUB, scriptCount, scriptTags,
                                         &scriptIndex, nullptr);
        bool has = hb_ot_layout_language_find_feature(face.hbFace, HB_OT_TAG_GSUB, scriptIndex,
                                                      HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX,
                                                      HB_TAG('s', 'm', 'c', 'p'), nullptr);
        face.smallCapsByScript[script] = has;
        return has;
    }

    // ---- shaping -------------------------------------------------------------

    struct Run {
        std::u16string_view text; // the whole context the range lies in
        hb_script_t script = HB_SCRIPT_COMMON;
        float size = 0;
        const Chain* chain = nullptr;
        int weight = 400;
        bool italic = false;
        bool smallCapsFeature = false;
    };

    // What one face made of one stretch of a run.
    struct Piece {
        size_t start = 0;
        FaceUse use;
        std::vector<hb_glyph_info_t> glyphs;
        std::vector<hb_glyph_position_t> places;
    };

    using Range = std::pair<size_t, size_t>;

    double pen = 0;
    Ink ink;

    void emit(const FaceUse& use, float size, const hb_glyph_info_t& info,
              const hb_glyph_position_t& pos) {
        GlyphBox box = glyphBox(use, size, info.codepoint);
        if (!box.empty()) {
            double x = pen + pos.x_offset / 65536.0;
            double y = -pos.y_offset / 65536.0;
            ink.add(x + box.left, y + box.top, x + box.right, y + box.bottom);
        }
        pen += pos.x_advance / 65536.0;
    }

    // Shapes text[start, end) with one face. The clusters it has glyphs for
    // become pieces; those it lacks (any .notdef in the cluster) are
    // returned as ranges, contiguous ones merged.
    void shapeWith(const Run& run, Range range, const FaceUse& use, bool keepAll,
                   std::vector<Piece>& pieces, std::vector<Range>& missing) {
        const auto [start, end] = range;
        SizedFont& font = sized(*use.face, run.size);
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(run.text.data()),
                            static_cast<int>(run.text.size()), static_cast<unsigned>(start),
                            static_cast<int>(end - start));
        hb_buffer_set_script(buffer, run.script);
        hb_buffer_set_direction(buffer,
                                hb_script_get_horizontal_direction(run.script) == HB_DIRECTION_RTL
                                    ? HB_DIRECTION_RTL
                                    : HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer, language);
        hb_feature_t smcp{HB_TAG('s', 'm', 'c', 'p'), 1, HB_FEATURE_GLOBAL_START,
                          HB_FEATURE_GLOBAL_END};
        hb_shape(font.font, buffer, run.smallCapsFeature ? &smcp : nullptr,
                 run.smallCapsFeature ? 1 : 0);
        // Logical order from here on; pieces are put back in visual order.
        if (HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer))) hb_buffer_reverse(buffer);

        unsigned count = 0;
        hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
        hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
        Piece* piece = nullptr;
        unsigned i = 0;
        while (i < count) {
            unsigned groupEnd = i;
            bool lacking = false;
            while (groupEnd < count && glyphs[groupEnd].cluster == glyphs[i].cluster) {
                lacking = lacking || glyphs[groupEnd].codepoint == 0;
                ++groupEnd;
            }
            const size_t from = glyphs[i].cluster;
            const size_t to = groupEnd < count ? glyphs[groupEnd].cluster : end;
            if (lacking && !keepAll) {
                if (!missing.empty() && missing.back().second == from)
                    missing.back().second = to;
                else
                    missing.emplace_back(from, to);
                piece = nullptr;
            } else {
                if (!piece) {
                    pieces.push_back(Piece{from, use, {}, {}});
                    piece = &pieces.back();
                }
                piece->glyphs.insert(piece->glyphs.end(), glyphs + i, glyphs + groupEnd);
                piece->places.insert(piece->places.end(), places + i, places + groupEnd);
            }
            i = groupEnd;
        }
    }

    // The browser's fallback for a character a run's fonts lack: the first
    // family's regular face when a bold or italic run lacks it only in that
    // style, else the face fontconfig sorts first for the character, with
    // what the run asks for beyond its style synthesised.
    std::optional<FaceUse> systemFallback(const Run& run, char32_t c) {
        // Private-use characters mean something only in the face asked for,
        // and non-characters nothing at all: neither is looked for elsewhere.
        if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000 || (c >= 0xFDD0 && c <= 0xFDEF) ||
            (c & 0xFFFE) == 0xFFFE)
            return std::nullopt;
        if ((run.italic || run.weight >= 600) && !run.chain->firstFamily.empty()) {
            Face* regular = platformFace(run.chain->firstFamily, 400, false);
            if (regular && regular->hasGlyph(c))
                return FaceUse{regular, run.weight >= 600, run.italic};
        }
        Face* face = fallbackFace(c);
        if (!face) return std::nullopt;
        FaceUse use = useOf(face, run.weight, run.italic);
        if (run.weight >= 600 && face->weight < 700) use.fakeBold = true;
        use.named = false;
        return use;
    }

    // Shapes a run through the browser's fallback sequence: the chain's
    // faces, then system fallback faces (each chosen for the first character
    // still missing, each character asked about once), then the last-resort
    // face; what is still missing is drawn with the first face's .notdef.
    void shapeRun(const Run& run, Range range) {
        std::vector<Piece> pieces;
        std::vector<Range> holes{range};
        std::vector<FaceUse> tried;
        auto seen = [&](const FaceUse& use) {
            for (const FaceUse& t : tried)
                if (t.face == use.face && t.fakeBold == use.fakeBold &&
                    t.fakeItalic == use.fakeItalic)
                    return true;
            return false;
        };
        auto tryFace = [&](const FaceUse& use) {
            tried.push_back(use);
            std::vector<Range> still;
            for (const Range& hole : holes)
                shapeWith(run, hole, use, false, pieces, still);
            holes = std::move(still);
        };
        for (const FaceUse& use : run.chain->faces) {
            if (holes.empty()) break;
            if (!seen(use)) tryFace(use);
        }
        std::vector<char32_t> asked;
        while (!holes.empty()) {
            size_t next = 0;
            char32_t hint = codePointAt(run.text, holes.front().first, next);
            if (std::find(asked.begin(), asked.end(), hint) != asked.end()) break;
            asked.push_back(hint);
            std::optional<FaceUse> use = systemFallback(run, hint);
            if (!use) break;
            if (!seen(*use)) tryFace(*use);
        }
        if (!holes.empty() && run.chain->lastResort.face) {
            FaceUse use = run.chain->lastResort;
            if (!seen(use)) tryFace(use);
        }
        std::vector<Range> none;
        for (const Range& hole : holes)
            shapeWith(run, hole, run.chain->faces[0], true, pieces, none);

        const bool backward = hb_script_get_horizontal_direction(run.script) == HB_DIRECTION_RTL;
        std::sort(pieces.begin(), pieces.end(), [backward](const Piece& a, const Piece& b) {
            return backward ? a.start > b.start : a.start < b.start;
        });
        for (const Piece& piece : pieces) {
            size_t n = piece.glyphs.size();
            for (size_t k = 0; k < n; ++k) {
                size_t g = backward ? n - 1 - k : k;
                emit(piece.use, run.size, piece.glyphs[g], piece.places[g]);
            }
        }
    }

    // Splits a range into runs of one script (common and inherited
    // characters join their neighbours) and shapes each.
    void shapeScripts(std::u16string_view text, float size, const Chain& chain,
                      const FontShorthand& font, bool smallCapsFeature) {
        size_t runStart = 0;
        hb_script_t runScript = HB_SCRIPT_COMMON;
        size_t i = 0;
        auto flush = [&](size_t end) {
            if (end <= runStart) return;
            Run run;
            run.text = text;
            run.script = runScript;
            run.size = size;
            run.chain = &chain;
            run.weight = font.weight;
            run.italic = font.italic;
            run.smallCapsFeature = smallCapsFeature;
            shapeRun(run, {runStart, end});
        };
        while (i < text.size()) {
            size_t next = i;
            char32_t c = codePointAt(text, i, next);
            hb_script_t script = hb_unicode_script(unicode, c);
            bool neutral = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
                           script == HB_SCRIPT_UNKNOWN;
            if (!neutral) {
                if (runScript == HB_SCRIPT_COMMON) {
                    runScript = script;
                } else if (script != runScript) {
                    flush(i);
                    runStart = i;
                    runScript = script;
                }
            }
            i = next;
        }
        flush(text.size());
    }

    TextMetrics measure(std::u16string_view rawText, const FontShorthand& font) {
        TextMetrics m;
        m.hasInk = true;
        pen = 0;
        ink = Ink{};
        double requested = std::isfinite(font.size) ? std::min(font.size, kMaxFontSize) : 0;
        // The browser keeps font sizes to hundredths of a pixel, cut not rounded.
        const float size =
            static_cast<float>(static_cast<unsigned>(static_cast<float>(requested) * 100.0f)) /
            100.0f;
        if (rawText.empty() || !(size > 0)) return m;
        const Chain& chain = chainFor(font.families, font.weight, font.italic);
        if (chain.faces.empty()) {
            TextMetrics fixedMetrics =
                fixed.measureText(rawText, std::to_string(requested) + "px serif");
            return fixedMetrics;
        }
        // Unless the first face kerns with the space, each word and each
        // space is shaped on its own, as the browser does.
        const bool byWord = !spaceInLayout(*chain.faces[0].face);
        size_t start = 0;
        while (start < rawText.size()) {
            size_t end = start + 1;
            if (byWord && rawText[start] != u' ') {
                while (end < rawText.size() && rawText[end] != u' ')
                    ++end;
            } else if (!byWord) {
                end = rawText.size();
            }
            measurePiece(rawText.substr(start, end - start), size, chain, font);
            start = end;
        }
        m.width = pen;
        if (ink.any) {
            m.inkLeft = -ink.left;
            m.inkAscent = -ink.top;
            m.inkDescent = ink.bottom;
        }
        return m;
    }

    void measurePiece(std::u16string_view rawText, float size, const Chain& chain,
                      const FontShorthand& font) {
        // Blanks of every kind are measured as spaces.
        std::u16string text(rawText);
        for (char16_t& c : text)
            if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == 0xA0) c = u' ';
        if (!font.smallCaps) {
            shapeScripts(text, size, chain, font, false);
            return;
        }
        // Small capitals from the font when it has them; otherwise lower case
        // is drawn as reduced capitals.
        hb_script_t script = HB_SCRIPT_LATIN;
        size_t next = 0;
        for (size_t i = 0; i < text.size(); i = next) {
            hb_script_t s = hb_unicode_script(unicode, codePointAt(text, i, next));
            if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) {
                script = s;
                break;
            }
        }
        if (hasSmallCaps(*chain.faces[0].face, script))
            shapeScripts(text, size, chain, font, true);
        else
            shapeSmallCaps(text, size, chain, font);
    }

    void shapeSmallCaps(const std::u16string& text, float size, const Chain& chain,
                        const FontShorthand& font) {
        const float reduced = static_cast<float>(
            std::lround(static_cast<float>(std::min(font.size, kMaxFontSize)) * kSmallCapsScale));
        size_t i = 0;
        while (i < text.size()) {
            // A run of characters that change in upper case, or of those that
            // do not; marks stay with the character they sit on.
            std::u16string mapped;
            size_t next = i;
            std::u16string probe;
            const bool lower = upperCase.append(probe, codePointAt(text, i, next));
            size_t end = i;
            while (end < text.size()) {
                size_t after = end;
                char32_t d = codePointAt(text, end, after);
                std::u16string piece;
                bool changes = upperCase.append(piece, d);
                if (end != i && !isMark(unicode, d) && changes != lower) break;
                if (lower) mapped += piece;
                end = after;
            }
            if (lower) {
                if (reduced > 0) shapeScripts(mapped, reduced, chain, font, false);
            } else {
                shapeScripts(std::u16string_view(text).substr(i, end - i), size, chain, font,
                             false);
            }
            i = end;
        }
    }
};

// ---------------------------------------------------------------------------

NativeTextMeasurer::NativeTextMeasurer() : impl_(std::make_unique<Impl>()) {}
NativeTextMeasurer::~NativeTextMeasurer() = default;

TextMetrics NativeTextMeasurer::measureText(std::u16string_view text, const std::string& font) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string key;
    key.reserve(font.size() + 1 + text.size() * 2);
    key += font;
    key += '\0';
    key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    if (const TextMetrics* cached = impl_->metrics.find(key)) return *cached;
    TextMetrics m = impl_->measure(text, FontShorthand::parse(font));
    impl_->metrics.insert(std::move(key), m);
    return m;
}

} // namespace neumora
