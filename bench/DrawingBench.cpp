// The drawing basics run on every keystroke: a fresh context per render,
// hundreds of placed glyphs, thousands of numbers written.
#include "core/NumberFormat.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/GlyphVisualizer.h"
#include "drawing/SvgWriter.h"

#include <benchmark/benchmark.h>

using namespace neumora;

static void ContextCreation(benchmark::State& state) {
    auto measurer = std::make_shared<FixedTextMeasurer>();
    for (auto _ : state) {
        ChantContext ctxt(measurer);
        // DoNotOptimize on a field keeps the constructor's work from being discarded.
        benchmark::DoNotOptimize(ctxt.hyphenWidth);
    }
}
BENCHMARK(ContextCreation);

// range(0) glyphs (100 or 1000) cycle through every glyph code and through staff positions -3 to
// 3: glyph 10, for example, sits at position 0 and x 91. The context's defs are cloned in so the
// serialized tree is complete, as a real render writes it.
static void PlaceAndWriteGlyphs(benchmark::State& state) {
    auto measurer = std::make_shared<FixedTextMeasurer>();
    for (auto _ : state) {
        ChantContext ctxt(measurer);
        ctxt.setGlyphScaling(0.07);
        auto group = createNode("g");
        for (int i = 0; i < state.range(0); ++i) {
            GlyphVisualizer glyph(ctxt, static_cast<GlyphCode>(i % glyphCodeCount));
            glyph.bounds.x = i * 9.1;
            glyph.setStaffPosition(ctxt, i % 7 - 3);
            group->appendChild(glyph.createSvgNode(ctxt));
        }
        group->appendChild(ctxt.defsNode->clone());
        benchmark::DoNotOptimize(SvgWriter::serialize(*group));
    }
}
BENCHMARK(PlaceAndWriteGlyphs)->Arg(100)->Arg(1000);

static void FormatNumbers(benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
        // Clearing reuses the same string, so each pass times the formatting of the 1000 numbers
        // rather than a fresh string.
        out.clear();
        for (int i = 0; i < 1000; ++i)
            appendNumber(out, i * 0.07 + 1.0 / 3);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(FormatNumbers);
