// The drawings of a handful of chants, made with the fixed measurer, must
// stay byte for byte what was looked at and approved. After an intended
// change, run with NEUMORA_UPDATE_GOLDEN=1 to rewrite them, and look at
// every changed picture before committing it.
#include "RunRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path goldenDir = fs::path(NEUMORA_SOURCE_DIR) / "tests/golden";

class GoldenDrawing : public ::testing::TestWithParam<std::string> {};

fs::path sourceOf(const std::string& name) {
    if (name == "sample-hymn") return neumora::testing::sampleHymnPath();
    return goldenDir / (name + ".gabc");
}

} // namespace

TEST_P(GoldenDrawing, MatchesTheApprovedDrawing) {
    auto run =
        neumora::testing::runRenderer("\"" + sourceOf(GetParam()).string() + "\" --measure fixed");
    ASSERT_EQ(run.status, 0) << run.err;
    fs::path golden = goldenDir / (GetParam() + ".svg");
    if (std::getenv("NEUMORA_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << run.out;
        GTEST_SKIP() << "rewrote " << golden;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden;
    std::string approved = neumora::testing::readBytes(golden);
    if (run.out == approved) return;
    size_t at = 0;
    while (at < run.out.size() && at < approved.size() && run.out[at] == approved[at])
        ++at;
    size_t from = at > 80 ? at - 80 : 0;
    FAIL() << GetParam() << " differs at byte " << at
           << "\n  approved: " << approved.substr(from, 160)
           << "\n  drawn:    " << run.out.substr(from, 160);
}

INSTANTIATE_TEST_SUITE_P(Chants, GoldenDrawing,
                         ::testing::Values("sample-hymn", "clefs-accidentals", "markings-braces",
                                           "translations-texts", "melisma"));
