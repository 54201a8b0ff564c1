/*
 * shape() splits text into script runs. For each run, shapeRun() tries faces in fallback order,
 * and shapeWith() shapes the remaining holes with each face, collecting pieces. The pieces are
 * then sorted into visual order and passed glyph by glyph to emit(), which asks GlyphBoxes for ink
 * and advances the pen. Pen and ink accumulate across shape() calls until start() resets them. One
 * HarfBuzz buffer is reused for every shaping call.
 */
#include "RunShaper.h"

#include "BrowserSettings.h"
#include "CodePoints.h"
#include "drawing/FontShorthand.h"

#include <algorithm>
#include <optional>

namespace neumora::fonts {

RunShaper::RunShaper(FaceChooser& chooser, GlyphBoxes& boxes)
    : chooser_(chooser), boxes_(boxes), buffer_(hb_buffer_create()),
      unicode_(hb_unicode_funcs_get_default()), language_(hb_language_from_string(kLocale, -1)) {}

RunShaper::~RunShaper() {
    hb_buffer_destroy(buffer_);
}

void RunShaper::start() {
    pen_ = 0;
    ink_ = Ink{};
}

void RunShaper::emit(const FaceUse& use, float size, const hb_glyph_info_t& info,
                     const hb_glyph_position_t& pos) {
    GlyphBox box = boxes_.box(use, size, info.codepoint);
    if (!box.empty()) {
        // Offsets and advances are taken as 16.16 values and turned into pixels. y is negated so
        // that it points down.
        double x = pen_ + pos.x_offset / 65536.0;
        double y = -pos.y_offset / 65536.0;
        ink_.add(x + box.left, y + box.top, x + box.right, y + box.bottom);
    }
    // Clusters are shifted by clusterBase_ so that they index the caller's larger text.
    if (glyphs_)
        glyphs_->push_back(PlacedGlyph{use, size, info.codepoint, pen_ + pos.x_offset / 65536.0,
                                       -pos.y_offset / 65536.0, clusterBase_ + info.cluster});
    pen_ += pos.x_advance / 65536.0;
}

// Shapes text[start, end) with one face. The clusters it has glyphs for
// become pieces; those it lacks (any .notdef in the cluster) are
// returned as ranges, contiguous ones merged.
void RunShaper::shapeWith(const Run& run, Range range, const FaceUse& use, bool keepAll,
                          std::vector<Piece>& pieces, std::vector<Range>& missing) {
    const auto [start, end] = range;
    SizedFont& font = use.face->sized(run.size);
    hb_buffer_clear_contents(buffer_);
    // The whole text goes in as context, with only [start, end) as the item, so shaping sees the
    // neighbouring characters.
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(run.text.data()),
                        static_cast<int>(run.text.size()), static_cast<unsigned>(start),
                        static_cast<int>(end - start));
    hb_buffer_set_script(buffer_, run.script);
    hb_buffer_set_direction(buffer_,
                            hb_script_get_horizontal_direction(run.script) == HB_DIRECTION_RTL
                                ? HB_DIRECTION_RTL
                                : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer_, language_);
    hb_feature_t smcp{HB_TAG('s', 'm', 'c', 'p'), 1, HB_FEATURE_GLOBAL_START,
                      HB_FEATURE_GLOBAL_END};
    // The small-caps feature is applied over the whole item, and only when the run asks for it.
    hb_shape(font.font, buffer_, run.smallCapsFeature ? &smcp : nullptr,
             run.smallCapsFeature ? 1 : 0);
    // Logical order from here on; pieces are put back in visual order.
    if (HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer_))) hb_buffer_reverse(buffer_);

    unsigned count = 0;
    hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer_, &count);
    hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer_, &count);
    Piece* piece = nullptr;
    unsigned i = 0;
    while (i < count) {
        unsigned groupEnd = i;
        bool lacking = false;
        // Glyphs sharing a cluster form one group. A single glyph id 0 (.notdef) marks the whole
        // cluster as lacking.
        while (groupEnd < count && glyphs[groupEnd].cluster == glyphs[i].cluster) {
            lacking = lacking || glyphs[groupEnd].codepoint == 0;
            ++groupEnd;
        }
        const size_t from = glyphs[i].cluster;
        // A group ends where the next cluster starts, or at the range end for the last group.
        // Example: clusters 3, 3, 5 in a range ending at 7 give [3, 5) and [5, 7).
        const size_t to = groupEnd < count ? glyphs[groupEnd].cluster : end;
        if (lacking && !keepAll) {
            // Adjacent gaps merge, so [3, 5) followed by [5, 7) becomes [3, 7).
            if (!missing.empty() && missing.back().second == from)
                missing.back().second = to;
            else
                missing.emplace_back(from, to);
            // Resetting piece makes the next covered cluster open a new piece with its own start.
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

// Shapes a run through the browser's fallback sequence: the chain's
// faces, then system fallback faces (each chosen for the first character
// still missing, each character asked about once), then the last-resort
// face; what is still missing is drawn with the first face's .notdef.
void RunShaper::shapeRun(const Run& run, Range range) {
    std::vector<Piece> pieces;
    // Everything starts as one hole, and each face tried shrinks the list of holes.
    std::vector<Range> holes{range};
    std::vector<FaceUse> tried;
    // A face counts as tried only if its synthetic bold and italic flags also match.
    auto seen = [&](const FaceUse& use) {
        for (const FaceUse& t : tried)
            if (t.face == use.face && t.fakeBold == use.fakeBold && t.fakeItalic == use.fakeItalic)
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
    // Chain faces are tried in order until no holes remain.
    for (const FaceUse& use : run.chain->faces) {
        if (holes.empty()) break;
        if (!seen(use)) tryFace(use);
    }
    std::vector<char32_t> asked;
    while (!holes.empty()) {
        size_t next = 0;
        char32_t hint = codePointAt(run.text, holes.front().first, next);
        // The hint is the first code point of the first hole. Asking about the same character
        // twice stops the loop, so a fallback that still leaves it uncovered cannot repeat
        // forever.
        if (std::find(asked.begin(), asked.end(), hint) != asked.end()) break;
        asked.push_back(hint);
        std::optional<FaceUse> use = chooser_.fallbackFor(*run.chain, run.weight, run.italic, hint);
        if (!use) break;
        if (!seen(*use)) tryFace(*use);
    }
    // The last-resort face is tried only when the chain provides one.
    if (!holes.empty() && run.chain->lastResort.face) {
        FaceUse use = run.chain->lastResort;
        if (!seen(use)) tryFace(use);
    }
    std::vector<Range> none;
    // Remaining holes are shaped with keepAll using the chain's first face, so their .notdef
    // glyphs still advance the pen. The chain must therefore have at least one face.
    for (const Range& hole : holes)
        shapeWith(run, hole, run.chain->faces[0], true, pieces, none);

    const bool backward = hb_script_get_horizontal_direction(run.script) == HB_DIRECTION_RTL;
    // Pieces hold glyphs in logical order. For right-to-left runs they are sorted by descending
    // start and each piece's glyphs are emitted backward.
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

// Neutral characters (common, inherited, unknown) never split a run. Leading neutrals join the
// first real script, and later neutrals join the current run. Example: "a 1 א" is flushed as Latin
// [0, 4), and Hebrew starts at 4.
void RunShaper::shape(std::u16string_view text, float size, const FaceChain& chain,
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
        hb_script_t script = hb_unicode_script(unicode_, c);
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
    // The last run is flushed here; empty text shapes nothing.
    flush(text.size());
}

} // namespace neumora::fonts
