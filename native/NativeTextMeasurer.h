#pragma once

#include "drawing/TextMeasurer.h"
#include "fonts/RunShaper.h"

#include <memory>
#include <string>
#include <vector>

namespace neumora {

// Measures text as the browser draws it on the page, with FreeType and
// HarfBuzz: the page's own faces are compiled in and come first; other
// families are chosen as a browser on this machine would (fontconfig's
// match for the first family it has, else its default for the generic),
// unless system fonts are left out.
class NativeTextMeasurer : public TextMeasurer {
public:
    enum class FontSources {
        bundledOnly,      // the page's faces only: the same on every machine, no fontconfig
        bundledAndSystem, // and the installed fonts, through fontconfig, when one is needed
    };

    explicit NativeTextMeasurer(FontSources sources = FontSources::bundledAndSystem);
    ~NativeTextMeasurer() override;
    TextMetrics measureText(std::u16string_view text, const std::string& font) override;

    // The glyphs that measuring the text lays, for drawing it exactly as it
    // was measured; width is the text's advance.
    std::vector<fonts::PlacedGlyph> shapeText(std::u16string_view text, const std::string& font,
                                              double& width);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace neumora
