#pragma once

#include "BundledFaces.h"
#include "Face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace neumora::fonts {

// The faces a CSS family list stands for, in the order the browser tries them.
struct FaceChain {
    std::vector<FaceUse> faces; // the family list's faces in order, then the standard face
    std::string firstFamily;    // as written (a generic by its keyword)
    FaceUse lastResort;         // the generic's fontconfig default, in the run's style
};

// Chooses faces as Chromium on Linux does, through Skia's fontconfig
// interface: the faces of a family list (generics by the browser's default
// settings), and the fallback face for a character none of them has. It
// opens each font file once, so it owns FreeType's library and keeps the
// faces alive as long as itself.
class FaceChooser {
public:
    // Without system fonts only the compiled-in faces are used, and
    // fontconfig is never started; with them it starts the first time a
    // family that is not compiled in is asked for.
    explicit FaceChooser(bool systemFonts);
    ~FaceChooser();
    FaceChooser(const FaceChooser&) = delete;
    FaceChooser& operator=(const FaceChooser&) = delete;

    FT_Library library() const { return library_; }
    const bool& fontconfigReady() const { return fontconfigReady_; }

    const FaceChain& chainFor(const std::string& families, int weight, bool italic);
    // The face for a character a run's chain lacks, or none.
    std::optional<FaceUse> fallbackFor(const FaceChain& chain, int weight, bool italic, char32_t c);

private:
    bool fontconfig();
    Face* bundledFace(const BundledFace& bundled);
    Face* faceFor(FcPattern* pattern);
    FaceUse useOf(Face* face, int weight, bool italic) const;
    Face* matchFamily(const std::string& family, int weight, bool italic);
    Face* platformFace(const std::string& family, int weight, bool italic);
    Face* fallbackFace(char32_t c);

    FT_Library library_ = nullptr;
    bool systemFonts_;
    bool fontconfigTried_ = false;
    bool fontconfigReady_ = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_; // by file and index
    std::unordered_map<std::string, Face*> matches_;                     // family|weight|italic
    std::unordered_map<std::string, FaceChain> chains_;                  // families|weight|italic
    std::optional<std::vector<FcPattern*>> fallbackFonts_;               // sorted for the locale
    FcFontSet* fallbackSet_ = nullptr;
    std::unordered_map<char32_t, Face*> fallbackByChar_;
};

} // namespace neumora::fonts
