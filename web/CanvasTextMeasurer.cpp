#include "CanvasTextMeasurer.h"

#include <emscripten.h>

// clang-format off
// One canvas for the module's lifetime (an OffscreenCanvas when the engine
// runs in a worker, which has no document); its font is set only when it
// changes, as setting it is what costs most.
EM_JS(void, neumora_measure_text, (const char16_t* text, int length, const char* font, double* out), {
    var m = Module.neumoraCanvas;
    if (!m) {
        var canvas = typeof document === 'object' ? document.createElement('canvas') : new OffscreenCanvas(1, 1);
        var context = canvas.getContext('2d');
        context.fontKerning = 'normal';
        m = Module.neumoraCanvas = {context : context, font : null};
    }
    var shorthand = UTF8ToString(font);
    if (m.font !== shorthand) {
        m.context.font = shorthand;
        m.font = shorthand;
    }
    var metrics = m.context.measureText(UTF16ToString(text, length * 2));
    var i = out >> 3;
    HEAPF64[i] = metrics.width;
    var ink = typeof metrics.actualBoundingBoxAscent === 'number';
    HEAPF64[i + 1] = ink ? 1 : 0;
    HEAPF64[i + 2] = ink ? metrics.actualBoundingBoxLeft : 0;
    HEAPF64[i + 3] = ink ? metrics.actualBoundingBoxAscent : 0;
    HEAPF64[i + 4] = ink ? metrics.actualBoundingBoxDescent : 0;
});

// How far the faces the canvas can use have got: how many there are and how
// many have finished loading, well or not. Fonts are only ever added, so
// the same figure means the same faces. A settled face stays settled: only
// the faces not settled at the last call are looked at again (all of them
// when the count has changed), as the pages hold dozens of faces and this
// runs before every render.
EM_JS(double, neumora_faces_state, (), {
    var faces = typeof document === 'object' ? document.fonts : self.fonts;
    if (!faces) return 0;
    var known = Module.neumoraFaces;
    if (!known || known.size !== faces.size) {
        known = Module.neumoraFaces = {size : faces.size, settled : 0, pending : []};
        faces.forEach(function(face) { known.pending.push(face); });
    }
    if (known.pending.length) {
        var pending = [];
        for (var i = 0; i < known.pending.length; i++) {
            var face = known.pending[i];
            if (face.status === 'loaded' || face.status === 'error')
                known.settled += 1;
            else
                pending.push(face);
        }
        known.pending = pending;
    }
    return known.size * 65536 + known.settled;
});
// clang-format on

namespace neumora {

namespace {
// Past this many measures (a long chant's distinct texts are a few
// thousand) the measurer starts again rather than grow without end.
constexpr std::size_t mostMeasures = 1 << 15;
constexpr std::size_t mostFonts = 1 << 10;
} // namespace

void CanvasTextMeasurer::startRender() {
    const double state = neumora_faces_state();
    if (state != facesState_ || cache_.size() > mostMeasures) {
        forgetAll();
        facesState_ = state;
    }
}

void CanvasTextMeasurer::forgetAll() {
    cache_.clear();
    fonts_.clear();
    lastFont_ = 0;
}

TextMetrics CanvasTextMeasurer::measureText(std::u16string_view text, const std::string& font) {
    // Most measures ask for the font of the one before.
    if (lastFont_ >= fonts_.size() || fonts_[lastFont_] != font) {
        lastFont_ = 0;
        while (lastFont_ < fonts_.size() && fonts_[lastFont_] != font)
            ++lastFont_;
        if (lastFont_ == fonts_.size()) {
            // A key's first unit numbers the font: past that many fonts
            // (never in a real layout) the measurer starts again.
            if (fonts_.size() >= mostFonts) forgetAll();
            fonts_.push_back(font);
        }
    }
    key_.assign(1, static_cast<char16_t>(lastFont_));
    key_ += text;
    auto found = cache_.find(key_);
    if (found != cache_.end()) return found->second;

    double out[5];
    neumora_measure_text(text.data(), static_cast<int>(text.size()), font.c_str(), out);
    TextMetrics metrics;
    metrics.width = out[0];
    metrics.hasInk = out[1] != 0;
    metrics.inkLeft = out[2];
    metrics.inkAscent = out[3];
    metrics.inkDescent = out[4];
    cache_.emplace(key_, metrics);
    return metrics;
}

} // namespace neumora
