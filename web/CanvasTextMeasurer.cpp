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
// clang-format on

namespace neumora {

TextMetrics CanvasTextMeasurer::measureText(std::u16string_view text, const std::string& font) {
    // The key is the font, a separator no font holds, and the text.
    key_.assign(font.begin(), font.end());
    key_ += u'\n';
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
