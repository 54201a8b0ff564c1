// The renderer's drawing command: what it writes, and that a bad call says
// what is wrong in one line and writes nothing.
#include "RunRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using neumora::testing::readBytes;
using neumora::testing::runRenderer;

namespace {

const std::string hymn = neumora::testing::sampleHymnPath().string();

fs::path scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("neumora-render-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

} // namespace

TEST(RenderCommand, DrawsToAFileOrToStandardOutputAlike) {
    auto file = scratch("hymn.svg");
    auto toFile = runRenderer("\"" + hymn + "\" --measure fixed -o \"" + file.string() + "\"");
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    std::string drawn = readBytes(file);
    EXPECT_EQ(drawn.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" class=\"Cantilex ChantScore\"", 0), 0u)
        << drawn.substr(0, 200);

    auto fromStdin = runRenderer("- --measure fixed", hymn);
    ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, drawn);
    EXPECT_EQ(fromStdin.err, "");
}

TEST(RenderCommand, OptionsChangeTheLayout) {
    auto base = runRenderer("\"" + hymn + "\" --measure fixed");
    ASSERT_EQ(base.status, 0);
    // The default width is the preview's 800 / 1.4; --scale 1.4 and the
    // equivalent --width give the same drawing.
    EXPECT_EQ(runRenderer("\"" + hymn + "\" --measure fixed --scale 1.4").out, base.out);
    EXPECT_EQ(runRenderer("\"" + hymn + "\" --measure fixed --width 571.4285714285714").out, base.out);
    for (const char* option : {"--width 400", "--scale 2", "--spacing 1.5", "--lyric-size 24"}) {
        auto changed = runRenderer("\"" + hymn + "\" --measure fixed " + option);
        EXPECT_EQ(changed.status, 0) << option << ": " << changed.err;
        EXPECT_NE(changed.out, base.out) << option;
    }
}

TEST(RenderCommand, BadCallsSayWhatIsWrongAndWriteNothing) {
    struct Case {
        std::string arguments;
        int status;
        std::string messagePart;
    };
    const Case cases[] = {
        {"/nonexistent/chant.gabc", 2, "cannot read /nonexistent/chant.gabc"},
        {"", 2, "no GABC file given"},
        {"\"" + hymn + "\" --spacing abc", 2, "--spacing needs a number"},
        {"\"" + hymn + "\" --scale 0", 2, "--scale needs a number"},
        {"\"" + hymn + "\" --width -5", 2, "--width needs a number"},
        {"\"" + hymn + "\" --lyric-size 12.5", 2, "--lyric-size needs a whole number"},
        {"\"" + hymn + "\" --measure exact", 2, "--measure needs 'fixed' or 'fonts'"},
        {"\"" + hymn + "\" --width", 2, "--width needs a value"},
        {"\"" + hymn + "\" --colour red", 2, "unknown option --colour"},
        {"\"" + hymn + "\" other.gabc", 2, "only one GABC file"},
    };
    auto out = scratch("never.svg");
    for (const auto& c : cases) {
        auto run = runRenderer("-o \"" + out.string() + "\" " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
}

TEST(RenderCommand, AnEngineFailureGivesItsMessageAndStatusOne) {
    // Nothing after the header: the reader gives no mappings.
    auto empty = scratch("empty.gabc");
    std::ofstream(empty) << "name: nothing;\n%%\n";
    auto out = scratch("empty.svg");
    auto run = runRenderer("\"" + empty.string() + "\" -o \"" + out.string() + "\"");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "neumora-render: Nessun mapping creato dal GABC\n");
    EXPECT_FALSE(fs::exists(out));
}
