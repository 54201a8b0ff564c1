// What one measuring call costs: the engine measures every run of every
// syllable on each keystroke.
#include "NativeTextMeasurer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::string kLyricFont = "17px 'Palatino Linotype', 'Book Antiqua', Palatino, serif";

std::vector<std::u16string> distinctSyllables(size_t count) {
    static const std::u16string stems[] = {u"Ký",  u"ri",  u"e",    u"e",   u"lé",
                                           u"i",   u"son", u"Chri", u"ste", u"Sanc",
                                           u"tus", u"Al",  u"le",   u"lú",  u"ia"};
    std::vector<std::u16string> out;
    for (size_t i = 0; out.size() < count; ++i) {
        std::u16string s = stems[i % std::size(stems)];
        for (size_t n = i / std::size(stems); n; n /= 26)
            s += static_cast<char16_t>(u'a' + n % 26);
        out.push_back(s);
    }
    return out;
}

// The same syllable again: the metrics cache answers.
void RepeatedSyllable(benchmark::State& state) {
    neumora::NativeTextMeasurer m;
    const std::u16string text = u"Ký";
    for (auto _ : state)
        benchmark::DoNotOptimize(m.measureText(text, kLyricFont));
}
BENCHMARK(RepeatedSyllable);

// A verse's syllables over and over, as on each keystroke: mostly cached.
void VerseOfSyllables(benchmark::State& state) {
    neumora::NativeTextMeasurer m;
    const std::vector<std::u16string> verse = distinctSyllables(60);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.measureText(verse[i++ % verse.size()], kLyricFont));
}
BENCHMARK(VerseOfSyllables);

// Never seen before: shaping, glyph boxes from the face caches; in small
// capitals the lower case is shaped again as reduced capitals.
void NewSyllable(benchmark::State& state, const std::string& font) {
    neumora::NativeTextMeasurer m;
    const std::vector<std::u16string> texts = distinctSyllables(20000); // more than the cache holds
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.measureText(texts[i++ % texts.size()], font));
}
BENCHMARK_CAPTURE(NewSyllable, plain, kLyricFont);
BENCHMARK_CAPTURE(NewSyllable, smallCaps, "small-caps " + kLyricFont);

// A new line of text with a character from a fallback face.
void NewLineWithFallback(benchmark::State& state) {
    neumora::NativeTextMeasurer m;
    const std::vector<std::u16string> words = distinctSyllables(20000);
    size_t i = 0;
    for (auto _ : state) {
        std::u16string line = u"\u2123 " + words[i++ % words.size()] + u" Glória in excélsis Deo";
        benchmark::DoNotOptimize(m.measureText(line, kLyricFont));
    }
}
BENCHMARK(NewLineWithFallback);

// A new measurer's first call: fontconfig matching, faces opened.
void FirstCall(benchmark::State& state) {
    for (auto _ : state) {
        neumora::NativeTextMeasurer m;
        benchmark::DoNotOptimize(m.measureText(u"Kýrie eleison", kLyricFont));
    }
}
BENCHMARK(FirstCall)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
