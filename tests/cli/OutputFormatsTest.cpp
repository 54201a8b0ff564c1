// One chant as SVG, PDF and PNG: the PDF's text is real text in embedded
// faces with no pictures, the PNG has the drawing's size at the asked
// resolution, and A4 pages hold whole staves.
#include "RunRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using neumora::testing::quoted;
using neumora::testing::readBytes;
using neumora::testing::runRenderer;
using neumora::testing::scratch;

namespace {

const std::string hymn = neumora::testing::sampleHymnPath().string();

// A poppler tool's standard output.
std::string tool(const std::string& command) {
    auto out = scratch("tool.out");
    int status = std::system((command + " >" + quoted(out) + " 2>&1").c_str());
    std::string text = readBytes(out);
    EXPECT_EQ(status, 0) << command << ": " << text;
    return text;
}

// A field of pdfinfo's report ("Pages", "Page size"), without the padding.
std::string field(const std::string& info, const std::string& name) {
    size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos) return "";
    at = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(at, info.find('\n', at) - at);
}

std::multiset<std::string> words(const std::string& text) {
    std::multiset<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        found.insert(word);
    return found;
}

uint32_t bigEndian(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

} // namespace

TEST(OutputFormats, ThePdfIsVectorTextInEmbeddedFaces) {
    auto pdf = scratch("hymn.pdf");
    auto run = runRenderer("\"" + hymn + "\" -o " + quoted(pdf));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(readBytes(pdf).rfind("%PDF-", 0), 0u);

    // Every face is embedded, as a subset.
    std::string fonts = tool("pdffonts " + quoted(pdf));
    std::istringstream lines(fonts);
    std::string line;
    int faces = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0) continue;
        ++faces;
        EXPECT_NE(line.find(" yes yes "), std::string::npos)
            << "not embedded as a subset: " << line;
    }
    EXPECT_GE(faces, 2) << fonts;
    EXPECT_NE(fonts.find("EBGaramond12-Regular"), std::string::npos) << fonts;

    // No pictures: the notation is drawn as shapes.
    std::string images = tool("pdfimages -list " + quoted(pdf));
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;

    // The text is there to select and search: lyrics and annotations.
    std::string text = tool("pdftotext " + quoted(pdf) + " -");
    auto found = words(text);
    for (const char* word : {"Hymnus", "Sed", "Hinc", "stó-", "tum,", "pro-"})
        EXPECT_GE(found.count(word), 1u) << word << " not in:\n" << text;

    // One page the size of the chant as the preview shows it: 800 pixels wide.
    std::string info = tool("pdfinfo " + quoted(pdf));
    EXPECT_EQ(field(info, "Pages"), "1") << info;
    EXPECT_EQ(field(info, "Page size").rfind("600 x ", 0), 0u) << info;
}

TEST(OutputFormats, ThePngHasTheDrawingsSizeAtTheResolutionAsked) {
    for (int dpi : {300, 96}) {
        SCOPED_TRACE(dpi);
        auto png = scratch("hymn.png");
        auto run =
            runRenderer("\"" + hymn + "\" --dpi " + std::to_string(dpi) + " -o " + quoted(png));
        ASSERT_EQ(run.status, 0) << run.err;
        std::string bytes = readBytes(png);
        ASSERT_GT(bytes.size(), 33u);
        ASSERT_EQ(bytes.substr(1, 3), "PNG");
        // The preview's 800 pixels at this resolution.
        EXPECT_EQ(bigEndian(bytes, 16), uint32_t(800 * dpi / 96));
        EXPECT_GT(bigEndian(bytes, 20), bigEndian(bytes, 16));
        // The resolution right after the header: pixels per metre.
        ASSERT_EQ(bytes.substr(37, 4), "pHYs");
        EXPECT_EQ(bigEndian(bytes, 41), uint32_t(std::lround(dpi / 0.0254)));
        EXPECT_EQ(bytes[49], 1);
    }
}

TEST(OutputFormats, TheFormatFollowsTheExtensionOrTheOption) {
    auto out = scratch("hymn.PDF");
    ASSERT_EQ(runRenderer("\"" + hymn + "\" -o " + quoted(out)).status, 0);
    EXPECT_EQ(readBytes(out).rfind("%PDF-", 0), 0u);
    auto png = runRenderer("\"" + hymn + "\" --format png -o -");
    EXPECT_EQ(png.out.substr(1, 3), "PNG");
}

TEST(OutputFormats, AFourPagesHoldWholeStaves) {
    auto pdf = scratch("a4.pdf");
    auto run = runRenderer("\"" + hymn + "\" --page a4 -o " + quoted(pdf));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string info = tool("pdfinfo " + quoted(pdf));
    EXPECT_EQ(field(info, "Page size"), "595.276 x 841.89 pts (A4)") << info;
    EXPECT_EQ(field(info, "Pages"), "2") << info;

    // Laid out at the A4 text width (180 mm at the default scale), the
    // pages hold exactly the words of the same drawing on one page: no
    // staff is lost or drawn twice where a page ends.
    auto crop = scratch("a4-width.pdf");
    ASSERT_EQ(runRenderer("\"" + hymn + "\" --width " + std::to_string(180 / 25.4 * 96 / 1.4) +
                          " -o " + quoted(crop))
                  .status,
              0);
    auto onPages = words(tool("pdftotext " + quoted(pdf) + " -"));
    EXPECT_GT(onPages.size(), 150u);
    EXPECT_EQ(onPages, words(tool("pdftotext " + quoted(crop) + " -")));
}
