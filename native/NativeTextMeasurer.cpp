// Measures text as Chromium on this same machine would draw it, so that the
// command-line renderer lays out exactly what the page shows.
//
// Chromium on Linux picks faces through Skia's fontconfig interface, shapes
// with HarfBuzz and takes advances and glyph bounds from Skia's FreeType
// glyph cache; each of those steps leaves its mark on the numbers (which
// family is accepted, 26.6 sizes, hinted and rounded-out ink boxes), so the
// same steps are retraced here with the same libraries, in fonts/: the face
// chooser, the glyph boxes, the run shaper and small capitals.
#include "NativeTextMeasurer.h"

#include "drawing/FixedTextMeasurer.h"
#include "drawing/FontShorthand.h"
#include "fonts/BrowserSettings.h"
#include "fonts/FaceChooser.h"
#include "fonts/GlyphBoxes.h"
#include "fonts/MetricsCache.h"
#include "fonts/RunShaper.h"
#include "fonts/SmallCapitals.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

namespace neumora {

using namespace fonts;

struct NativeTextMeasurer::Impl {
    std::mutex mutex;
    // The chooser owns FreeType's library and the faces; it comes first so
    // that it is the last to go.
    explicit Impl(bool systemFonts) : chooser(systemFonts) {}

    FaceChooser chooser;
    GlyphBoxes boxes{chooser.library(), chooser.fontconfigReady()};
    RunShaper shaper{chooser, boxes};
    SmallCapitals smallCaps;
    MetricsCache metrics;
    FixedTextMeasurer fixed;

    TextMetrics measure(std::u16string_view rawText, const FontShorthand& font) {
        TextMetrics m;
        m.hasInk = true;
        shaper.start();
        double requested = std::isfinite(font.size) ? std::min(font.size, kMaxFontSize) : 0;
        // The browser keeps font sizes to hundredths of a pixel, cut not rounded.
        const float size =
            static_cast<float>(static_cast<unsigned>(static_cast<float>(requested) * 100.0f)) /
            100.0f;
        if (rawText.empty() || !(size > 0)) return m;
        const FaceChain& chain = chooser.chainFor(font.families, font.weight, font.italic);
        if (chain.faces.empty()) {
            TextMetrics fixedMetrics =
                fixed.measureText(rawText, std::to_string(requested) + "px serif");
            return fixedMetrics;
        }
        // Unless the first face kerns with the space, each word and each
        // space is shaped on its own, as the browser does.
        const bool byWord = !chain.faces[0].face->kernsWithSpace();
        size_t start = 0;
        while (start < rawText.size()) {
            size_t end = start + 1;
            if (byWord && rawText[start] != u' ') {
                while (end < rawText.size() && rawText[end] != u' ')
                    ++end;
            } else if (!byWord) {
                end = rawText.size();
            }
            shaper.setClusterBase(static_cast<uint32_t>(start));
            measurePiece(rawText.substr(start, end - start), size, chain, font);
            start = end;
        }
        m.width = shaper.width();
        const Ink& ink = shaper.ink();
        if (ink.any) {
            m.inkLeft = -ink.left;
            m.inkAscent = -ink.top;
            m.inkDescent = ink.bottom;
        }
        return m;
    }

    void measurePiece(std::u16string_view rawText, float size, const FaceChain& chain,
                      const FontShorthand& font) {
        // Blanks of every kind are measured as spaces.
        std::u16string text(rawText);
        for (char16_t& c : text)
            if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == 0xA0) c = u' ';
        if (font.smallCaps)
            smallCaps.shape(shaper, text, size, chain, font);
        else
            shaper.shape(text, size, chain, font, false);
    }
};

NativeTextMeasurer::NativeTextMeasurer(FontSources sources)
    : impl_(std::make_unique<Impl>(sources == FontSources::bundledAndSystem)) {}
NativeTextMeasurer::~NativeTextMeasurer() = default;

TextMetrics NativeTextMeasurer::measureText(std::u16string_view text, const std::string& font) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string key = MetricsCache::keyOf(text, font);
    if (const TextMetrics* cached = impl_->metrics.find(key)) return *cached;
    TextMetrics m = impl_->measure(text, FontShorthand::parse(font));
    impl_->metrics.insert(std::move(key), m);
    return m;
}

} // namespace neumora

namespace neumora {

std::vector<PlacedGlyph> NativeTextMeasurer::shapeText(std::u16string_view text,
                                                       const std::string& font, double& width) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<PlacedGlyph> glyphs;
    impl_->shaper.keepGlyphs(&glyphs);
    try {
        width = impl_->measure(text, FontShorthand::parse(font)).width;
    } catch (...) {
        impl_->shaper.keepGlyphs(nullptr);
        throw;
    }
    impl_->shaper.keepGlyphs(nullptr);
    return glyphs;
}

} // namespace neumora
