// The reader and the layout of every element run on every keystroke: the
// sample hymn, and the longest chant of the shared corpus, read and laid out
// element by element with the fixed measurer and with the installed fonts.
#include "NativeTextMeasurer.h"
#include "core/ChantNotationElement.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "gabc/Gabc.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace neumora;

namespace {

std::u16string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return toUtf16(text.str());
}

std::u16string sampleHymn() {
    return readText(std::filesystem::path(NEUMORA_SOURCE_DIR) / "tests/fixtures/sample-hymn.gabc");
}

std::u16string longestCorpusChant() {
    std::filesystem::path longest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(NEUMORA_CORPUS_DIR, error))
        if (entry.path().extension() == ".gabc" && entry.file_size() > size) {
            size = entry.file_size();
            longest = entry.path();
        }
    return longest.empty() ? std::u16string() : readText(longest);
}

std::shared_ptr<TextMeasurer> measurer(int kind) {
    if (kind == 0) return std::make_shared<FixedTextMeasurer>();
    static auto fonts = std::make_shared<NativeTextMeasurer>();
    return fonts;
}

void readAndLayOut(benchmark::State& state, const std::u16string& text, bool layOut) {
    auto textMeasurer = measurer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChantContext ctxt(textMeasurer);
        ctxt.staffInterval = 7;
        ctxt.glyphScaling = 0.07;
        ctxt.intraNeumeSpacing = 8;
        auto mappings = Gabc::createMappingsFromSource(ctxt, text);
        if (layOut) {
            std::vector<ChantNotationElement*> notations;
            for (auto& mapping : mappings)
                for (auto& element : mapping->notations)
                    notations.push_back(element.get());
            ctxt.notations = &notations;
            for (size_t i = 0; i < notations.size(); ++i) {
                ctxt.currNotationIndex = static_cast<int>(i);
                notations[i]->performLayout(ctxt);
            }
            ctxt.notations = nullptr;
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
