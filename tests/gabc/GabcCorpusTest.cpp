// Reading never fails: real chants written by others, and broken text.
#include "PreviewContext.h"
#include "TestFiles.h"
#include "core/Utf.h"
#include "gabc/Gabc.h"
#include "gabc/GabcHeader.h"
#include "model/AboveLinesText.h"
#include "model/Lyric.h"
#include "model/TranslationText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace neumora;

namespace {

// Every word is found in the body where its mapping says, and every text
// made from it points into the body.
void expectPositionsInBody(const std::u16string& text,
                           const std::vector<std::unique_ptr<ChantMapping>>& mappings) {
    // The header length from GabcHeader::getLength is cut off first, so every mapping and lyric
    // position is checked as an offset into the body; for text with no separator line that length
    // is zero and the whole text counts as body.
    const std::u16string body = text.substr(static_cast<size_t>(GabcHeader::getLength(text)));
    const int size = static_cast<int>(body.size());
    // Starting at -1 lets a first mapping at offset 0 pass, while the strict comparison below
    // demands that mappings come in source order and never share a position.
    int previous = -1;
    for (const auto& mapping : mappings) {
        ASSERT_GT(mapping->sourceIndex, previous);
        previous = mapping->sourceIndex;
        size_t at = static_cast<size_t>(mapping->sourceIndex);
        // A mapping's position may point at blanks that lead its word, so they are skipped before
        // comparing; in the body "(c4)  Ky(f)" the word "Ky(f)" is placed at 5, the blank before
        // its "K" at 6.
        while (at < body.size() && isWhiteSpace(body[at]))
            ++at;
        ASSERT_EQ(body.compare(at, mapping->source.size(), mapping->source), 0)
            << toUtf8(mapping->source);
        for (const auto& element : mapping->notations) {
            ASSERT_NE(element, nullptr);
            for (const auto& lyric : element->lyrics) {
                // The optional position is checked both for the lyric pointer and for holding a
                // value before it is dereferenced below.
                ASSERT_TRUE(lyric && lyric->sourceIndex);
                EXPECT_GE(*lyric->sourceIndex, mapping->sourceIndex);
                // The bound is inclusive: a lyric placed exactly at the body's end, offset equal
                // to its size, still passes.
                EXPECT_LE(*lyric->sourceIndex, size);
            }
            for (const auto& al : element->texts().alText)
                EXPECT_LE(al->sourceIndex.value_or(0), size);
            for (const auto& translation : element->texts().translationText)
                EXPECT_LE(translation->sourceIndex.value_or(0), size);
        }
    }
}

TEST(GabcCorpus, EveryChantIsReadWithoutFailing) {
    const std::vector<std::filesystem::path> files = neumora::testing::corpusFiles();
    // The corpus directory is optional; with no files found the test is skipped instead of
    // failing.
    if (files.empty()) GTEST_SKIP() << "no corpus at " << NEUMORA_CORPUS_DIR;

    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::u16string text = neumora::testing::readText(file);
        auto ctxt = neumora::testing::makePreviewContext();
        std::vector<std::unique_ptr<ChantMapping>> mappings;
        // The assignment sits inside ASSERT_NO_THROW, so a throw stops the checks for this file,
        // and the trace above names the file in the report.
        ASSERT_NO_THROW(mappings = Gabc::createMappingsFromSource(*ctxt, text));
        EXPECT_FALSE(mappings.empty());
        expectPositionsInBody(text, mappings);
    }
}

TEST(GabcCorpus, BrokenTextIsReadAsFarAsItGoes) {
    const char* fragments[] = {
        "(",
        ")",
        "((",
        "a(",
        "a)",
        "<v>",
        "<v>(",
        "{",
        "}{",
        "[",
        "]",
        "[alt:",
        "<alt>",
        "|",
        "a|",
        "~",
        "-",
        "a-(f)",
        "(z0)",
        "({)",
        "(f[",
        "(f[ocb:1;6mm])",
        "(-)",
        "(_)",
        "(ix)",
        "(cb5)",
        "<sp>~",
        "[/]",
        "a[/](f)",
        "\r\n",
        "%%",
        "%%\n",
        "a(f)|b",
        "{a}(f)",
        "a{(f)",
        "<v>a</v>{b}(f)",
        "\xF0\x9D\x84\x9E(f)",
    };
    // Every fragment alone, and glued to the next, with and without a blank.
    std::vector<std::string> texts;
    const size_t n = std::size(fragments);
    for (size_t i = 0; i < n; ++i) {
        texts.push_back(fragments[i]);
        // The modulo wraps the last fragment round to the first; the second pairing, offset by 7,
        // joins fragments that lie farther apart in the list.
        texts.push_back(std::string(fragments[i]) + fragments[(i + 1) % n]);
        texts.push_back(std::string(fragments[i]) + " " + fragments[(i + 7) % n]);
    }
    // And some longer texts made from them by a fixed generator.
    std::uint32_t state = 12345;
    // The generator has a fixed seed, so the same 300 texts are built on every run and any failure
    // reproduces.
    for (int t = 0; t < 300; ++t) {
        std::string text;
        for (int k = 0; k < 8; ++k) {
            // The unsigned multiply wraps modulo 2^32; the bits from 8 up choose a fragment, and
            // the bits from 20 up add a blank about one time in three.
            state = state * 1664525u + 1013904223u;
            text += fragments[(state >> 8) % n];
            if ((state >> 20) % 3 == 0) text += ' ';
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Each text gets a new context, so one reading cannot disturb the next.
        auto ctxt = neumora::testing::makePreviewContext();
        const std::u16string source = toUtf16(text);
        std::vector<std::unique_ptr<ChantMapping>> mappings;
        ASSERT_NO_THROW(mappings = Gabc::createMappingsFromSource(*ctxt, source));
        expectPositionsInBody(source, mappings);
    }
}

} // namespace
