/*
 * Supplies the benchmarks with their inputs: the sample hymn read from the source tree and
 * converted to UTF-16, the largest .gabc file of the corpus directory, and the hymn with the body
 * after its "%%" separator repeated. measurer picks the text measurer the benchmarks lay out with.
 */
#include "BenchTexts.h"

#include "NativeTextMeasurer.h"
#include "core/Utf.h"
#include "drawing/FixedTextMeasurer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace neumora::bench {

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string sampleHymnUtf8() {
    return readFile(std::filesystem::path(NEUMORA_SOURCE_DIR) / "tests/fixtures/sample-hymn.gabc");
}

} // namespace

std::u16string sampleHymn() {
    return toUtf16(sampleHymnUtf8());
}

std::u16string longestCorpusChant() {
    std::filesystem::path longest;
    std::uintmax_t size = 0;
    std::error_code error;
    // The error_code overload keeps a missing corpus directory from throwing: the loop then runs
    // zero times and longest stays empty. Only a strictly larger size replaces the pick, so on
    // equal sizes the first file in directory order wins.
    for (auto& entry : std::filesystem::directory_iterator(NEUMORA_CORPUS_DIR, error))
        if (entry.path().extension() == ".gabc" && entry.file_size() > size) {
            size = entry.file_size();
            longest = entry.path();
        }
    return longest.empty() ? std::u16string() : toUtf16(readFile(longest));
}

std::u16string sampleHymnWithBodyRepeated(int copies) {
    std::string text = sampleHymnUtf8();
    // The split is at the first "%%": for "name:x;\n%%\n(c4)A(g)" the header is "name:x;\n%%" and
    // the body "\n(c4)A(g)", so 2 copies give header + body + "\n" + body + "\n". Without the
    // separator the text is returned once, whatever copies is.
    auto split = text.find("%%");
    if (split == std::string::npos) return toUtf16(text);
    split += 2;
    std::string header = text.substr(0, split), body = text.substr(split);
    std::string result = header;
    for (int i = 0; i < copies; ++i)
        result += body + "\n";
    return toUtf16(result);
}

std::shared_ptr<TextMeasurer> measurer(int kind) {
    // Kind 0 builds a new fixed measurer on each call. Any other kind returns one static native
    // measurer, created on the first call, so its faces and caches carry over between benchmarks.
    if (kind == 0) return std::make_shared<FixedTextMeasurer>();
    static auto fonts = std::make_shared<NativeTextMeasurer>();
    return fonts;
}

} // namespace neumora::bench
