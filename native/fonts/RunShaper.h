#pragma once

#include "Face.h"
#include "FaceChooser.h"
#include "GlyphBoxes.h"

#include <hb.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace neumora {
struct FontShorthand;
}

namespace neumora::fonts {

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

// One glyph of shaped text as a drawing device needs it: the face and size
// it is drawn in, and its place from the text's start on the baseline (y
// down). cluster is the UTF-16 index of the text the glyph stands for.
struct PlacedGlyph {
    FaceUse use;
    float size = 0;
    hb_codepoint_t glyph = 0;
    double x = 0, y = 0;
    uint32_t cluster = 0;
};

// Shapes text with HarfBuzz through the browser's fallback sequence and
// lays the glyphs end to end: a pen that advances over every run shaped
// since start(), and the ink the glyphs leave on the way.
class RunShaper {
public:
    RunShaper(FaceChooser& chooser, GlyphBoxes& boxes);
    ~RunShaper();
    RunShaper(const RunShaper&) = delete;
    RunShaper& operator=(const RunShaper&) = delete;

    void start();
    // Splits the text into runs of one script (common and inherited
    // characters join their neighbours) and shapes each after the last.
    void shape(std::u16string_view text, float size, const FaceChain& chain,
               const FontShorthand& font, bool smallCapsFeature);

    // While set, every glyph laid is also kept in the list; the clusters of
    // the next texts shaped count from clusterBase.
    void keepGlyphs(std::vector<PlacedGlyph>* glyphs) { glyphs_ = glyphs; }
    void setClusterBase(uint32_t base) { clusterBase_ = base; }

    double width() const { return pen_; }
    const Ink& ink() const { return ink_; }

private:
    struct Run {
        std::u16string_view text; // the whole context the range lies in
        hb_script_t script = HB_SCRIPT_COMMON;
        float size = 0;
        const FaceChain* chain = nullptr;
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

    void shapeRun(const Run& run, Range range);
    void shapeWith(const Run& run, Range range, const FaceUse& use, bool keepAll,
                   std::vector<Piece>& pieces, std::vector<Range>& missing);
    void emit(const FaceUse& use, float size, const hb_glyph_info_t& info,
              const hb_glyph_position_t& pos);

    FaceChooser& chooser_;
    GlyphBoxes& boxes_;
    hb_buffer_t* buffer_ = nullptr;
    hb_unicode_funcs_t* unicode_ = nullptr;
    hb_language_t language_ = nullptr;
    double pen_ = 0;
    Ink ink_;
    std::vector<PlacedGlyph>* glyphs_ = nullptr;
    uint32_t clusterBase_ = 0;
};

} // namespace neumora::fonts
