#include "FaceChooser.h"

#include "BrowserSettings.h"
#include "FontconfigRules.h"
#include "drawing/FontShorthand.h"

#include <strings.h>

namespace neumora::fonts {

FaceChooser::FaceChooser(bool systemFonts) : systemFonts_(systemFonts) {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

// Reading fontconfig's configuration and caches is most of a short run's
// time, so it is done only when a system font is really looked for.
bool FaceChooser::fontconfig() {
    if (!systemFonts_) return false;
    if (!fontconfigTried_) {
        fontconfigTried_ = true;
        fontconfigReady_ = FcInit();
    }
    return fontconfigReady_;
}

Face* FaceChooser::bundledFace(const BundledFace& bundled) {
    // Bundled faces are kept apart from files by a name no path can have.
    auto key = std::make_pair(std::string(1, '\0') + "bundled/" + bundled.file, 0);
    std::unique_ptr<Face>& face = faces_[key];
    if (!face) face = Face::openBundled(library_, bundled);
    return face.get();
}

FaceChooser::~FaceChooser() {
    faces_.clear();
    if (fallbackSet_) FcFontSetDestroy(fallbackSet_);
    if (library_) FT_Done_FreeType(library_);
}

Face* FaceChooser::faceFor(FcPattern* pattern) {
    const char* file = patternString(pattern, FC_FILE);
    if (!file) return nullptr;
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    auto key = std::make_pair(std::string(file), index);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    std::unique_ptr<Face>& face = faces_[key];
    face = Face::open(library_, pattern, file, index);
    return face.get();
}

FaceUse FaceChooser::useOf(Face* face, int weight, bool italic) const {
    FaceUse use;
    use.face = face;
    use.fakeBold = weight > face->weight + 200;
    use.fakeItalic = italic && !face->slanted;
    return use;
}

// Skia's fontconfig interface: fontconfig's best face for the family,
// taken only when it is that family, a family the configuration puts
// first for it, or a metric-compatible one.
Face* FaceChooser::matchFamily(const std::string& family, int weight, bool italic) {
    // The page's own faces come first, as its @font-face rules do.
    if (const BundledFace* bundled = BundledFaces::find(family, weight, italic))
        return bundledFace(*bundled);
    if (!fontconfig()) return nullptr;
    std::string key = family + '|' + std::to_string(weight) + (italic ? "i" : "r");
    auto cached = matches_.find(key);
    if (cached != matches_.end()) return cached->second;

    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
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
    matches_[key] = face;
    return face;
}

Face* FaceChooser::platformFace(const std::string& family, int weight, bool italic) {
    if (Face* face = matchFamily(family, weight, italic)) return face;
    if (const char* alternate = alternateFamily(family))
        return matchFamily(alternate, weight, italic);
    return nullptr;
}

const FaceChain& FaceChooser::chainFor(const std::string& families, int weight, bool italic) {
    std::string key = families + '|' + std::to_string(weight) + (italic ? "i" : "r");
    auto cached = chains_.find(key);
    if (cached != chains_.end()) return cached->second;
    if (chains_.size() > 256) chains_.clear();

    FaceChain chain;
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
    // Without system fonts (or with none installed), the page's first family.
    if (!last) last = matchFamily(BundledFaces::defaultFamily(), weight, italic);
    if (last) {
        chain.lastResort = useOf(last, weight, italic);
        chain.lastResort.named = !lastResort.empty();
    }
    // After the list comes the standard face, or the last resort in its stead.
    Face* standard = platformFace(kStandardFamily, weight, italic);
    add(standard ? standard : last);
    return chains_.emplace(std::move(key), std::move(chain)).first->second;
}

// The face fontconfig sorts first for the locale among those that have
// the character; regular faces come first, whatever the run asks for.
Face* FaceChooser::fallbackFace(char32_t c) {
    auto cached = fallbackByChar_.find(c);
    if (cached != fallbackByChar_.end()) return cached->second;
    if (!fallbackFonts_) {
        fallbackFonts_.emplace();
        if (fontconfig()) {
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(kLocale));
            FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            fallbackSet_ = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
            FcPatternDestroy(pattern);
            if (fallbackSet_)
                for (int i = 0; i < fallbackSet_->nfont; ++i)
                    if (usablePattern(fallbackSet_->fonts[i]))
                        fallbackFonts_->push_back(fallbackSet_->fonts[i]);
        }
    }
    Face* face = nullptr;
    for (FcPattern* pattern : *fallbackFonts_) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        if (!FcCharSetHasChar(charset, c)) continue;
        face = faceFor(pattern);
        if (face) break;
    }
    // Then the compiled-in faces, in the style sheet's order.
    for (size_t i = 0; !face && i < BundledFaces::count; ++i) {
        Face* bundled = bundledFace(BundledFaces::table[i]);
        if (bundled && bundled->hasGlyph(c)) face = bundled;
    }
    if (fallbackByChar_.size() > 65536) fallbackByChar_.clear();
    fallbackByChar_[c] = face;
    return face;
}

// The browser's fallback for a character a run's fonts lack: the first
// family's regular face when a bold or italic run lacks it only in that
// style, else the face fontconfig sorts first for the character, with
// what the run asks for beyond its style synthesised.
std::optional<FaceUse> FaceChooser::fallbackFor(const FaceChain& chain, int weight, bool italic,
                                                char32_t c) {
    // Private-use characters mean something only in the face asked for,
    // and non-characters nothing at all: neither is looked for elsewhere.
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000 || (c >= 0xFDD0 && c <= 0xFDEF) ||
        (c & 0xFFFE) == 0xFFFE)
        return std::nullopt;
    if ((italic || weight >= 600) && !chain.firstFamily.empty()) {
        Face* regular = platformFace(chain.firstFamily, 400, false);
        if (regular && regular->hasGlyph(c)) return FaceUse{regular, weight >= 600, italic};
    }
    Face* face = fallbackFace(c);
    if (!face) return std::nullopt;
    FaceUse use = useOf(face, weight, italic);
    if (weight >= 600 && face->weight < 700) use.fakeBold = true;
    use.named = false;
    return use;
}

} // namespace neumora::fonts
