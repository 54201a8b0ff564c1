// The whole render on every keystroke: read, lay out the score and its
// lines at the preview's width, and draw, for the sample hymn, the longest
// chant of the corpus, and bodies of 1, 2, 4 and 8 copies of the hymn (the
// time must grow linearly with the length).
#include "BenchTexts.h"
#include "ContextSetup.h"
#include "Engine.h"
#include "PreviewRender.h"
#include "UserSettings.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/SvgWriter.h"

#include <benchmark/benchmark.h>

using namespace neumora;
using namespace neumora::bench;

namespace {

void render(benchmark::State& state, const std::u16string& text) {
    auto textMeasurer = measurer(static_cast<int>(state.range(0)));
    UserSettings settings;
    for (auto _ : state) {
        ChantContext ctxt(textMeasurer);
        ContextSetup::apply(ctxt, settings);
        auto drawing = ChantDrawing::create(ctxt, text, ContextSetup::renderWidth(0, settings));
        std::string svg = SvgWriter::serialize(*drawing.root);
        benchmark::DoNotOptimize(svg.data());
    }
}

} // namespace

// First argument: 0 = fixed measurer, 1 = installed fonts.
static void RenderSampleHymn(benchmark::State& state) {
    render(state, sampleHymn());
}
BENCHMARK(RenderSampleHymn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void RenderLongestCorpusChant(benchmark::State& state) {
    render(state, longestCorpusChant());
}
BENCHMARK(RenderLongestCorpusChant)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Second argument: copies of the sample hymn's body.
static void RenderRepeatedHymnBody(benchmark::State& state) {
    render(state, sampleHymnWithBodyRepeated(static_cast<int>(state.range(1))));
}
BENCHMARK(RenderRepeatedHymnBody)
    ->ArgsProduct({{0, 1}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond);

// The render as the page and the command line make it (header filter,
// touch-ups, the drawing written a line at a time), for the hymn's body
// repeated up to about 50 KB (36 copies: the page's long-text case) and
// 90 KB.
static void PreviewRenderRepeatedHymnBody(benchmark::State& state) {
    auto textMeasurer = measurer(static_cast<int>(state.range(0)));
    const std::string text = toUtf8(sampleHymnWithBodyRepeated(static_cast<int>(state.range(1))));
    UserSettings settings;
    for (auto _ : state) {
        auto result = PreviewRender::render(text, settings, 800, false, textMeasurer);
        benchmark::DoNotOptimize(result.svg.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PreviewRenderRepeatedHymnBody)
    ->ArgsProduct({{0, 1}, {1, 8, 36, 64}})
    ->Unit(benchmark::kMillisecond);
