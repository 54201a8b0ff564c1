// The reader and the layout of every element run on every keystroke: the
// sample hymn, and the longest chant of the shared corpus, read and laid out
// element by element with the fixed measurer and with the installed fonts.
#include "BenchTexts.h"
#include "drawing/ChantContext.h"
#include "gabc/Gabc.h"
#include "model/ChantNotationElement.h"
#include "model/NotationSequence.h"

#include <benchmark/benchmark.h>

using namespace neumora;
using namespace neumora::bench;

namespace {

void readAndLayOut(benchmark::State& state, const std::u16string& text, bool layOut) {
    auto textMeasurer = measurer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChantContext ctxt(textMeasurer);
        ctxt.staffInterval = 7;
        ctxt.glyphScaling = 0.07;
        ctxt.intraNeumeSpacing = 8;
        auto mappings = Gabc::createMappingsFromSource(ctxt, text);
        if (layOut) {
            NotationSequence sequence;
            for (auto& mapping : mappings)
                for (auto& element : mapping->notations)
                    sequence.notations.push_back(element.get());
            sequence.indexNotations();
            for (ChantNotationElement* element : sequence.notations)
                element->performLayout(ctxt);
        }
        benchmark::DoNotOptimize(mappings.data());
    }
}

} // namespace

// Argument: 0 = fixed measurer, 1 = installed fonts.
static void ReadSampleHymn(benchmark::State& state) {
    readAndLayOut(state, sampleHymn(), false);
}
BENCHMARK(ReadSampleHymn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void ReadAndLayOutSampleHymn(benchmark::State& state) {
    readAndLayOut(state, sampleHymn(), true);
}
BENCHMARK(ReadAndLayOutSampleHymn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void ReadAndLayOutLongestCorpusChant(benchmark::State& state) {
    readAndLayOut(state, longestCorpusChant(), true);
}
BENCHMARK(ReadAndLayOutLongestCorpusChant)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
