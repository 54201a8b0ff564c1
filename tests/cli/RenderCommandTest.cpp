// The renderer's command line: what it writes where, and that a bad call
// says what is wrong (status 2) and writes nothing.
#include "RunRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using neumora::testing::quoted;
using neumora::testing::readBytes;
using neumora::testing::runRenderer;
using neumora::testing::scratch;

namespace {

// The sample hymn's path as a string, put between quotes by each test so that spaces in the source
// folder stay one shell word.
const std::string hymn = neumora::testing::sampleHymnPath().string();

} // namespace

TEST(RenderCommand, DrawsToAFileOrToStandardOutputAlike) {
    auto file = scratch("hymn.svg");
    // --measure fixed makes the drawing independent of installed fonts, so the file run and the
    // standard-output run can be compared byte for byte.
    auto toFile = runRenderer("\"" + hymn + "\" --measure fixed -o " + quoted(file));
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, "");
    std::string drawn = readBytes(file);
    // rfind at 0 tests that the file starts with this root element.
    EXPECT_EQ(drawn.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                          "class=\"Cantilex ChantScore\"",
                          0),
              0u)
        << drawn.substr(0, 200);
    // The page's annotations over the initial are part of the drawing.
    EXPECT_NE(drawn.find("class=\"annotation\">Hymnus</text>"), std::string::npos);

    // "-" reads the chant from standard input, here fed from the hymn file itself, and with no -o
    // the drawing goes to standard output.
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
    // 800 / 1.4 = 571.4285714285714, the width the default scale gives, so this must equal the
    // base drawing.
    EXPECT_EQ(runRenderer("\"" + hymn + "\" --measure fixed --width 571.4285714285714").out,
              base.out);
    // Each option is compared with a default run without --measure fixed, so both sides use the
    // same measurer and only the option differs.
    for (const char* option : {"--width 400", "--scale 2", "--spacing 1.5", "--lyric-size 24",
                               "--title Hymnus", "--font Palatino"}) {
        auto changed = runRenderer("\"" + hymn + "\" " + option);
        EXPECT_EQ(changed.status, 0) << option << ": " << changed.err;
        EXPECT_NE(changed.out, runRenderer("\"" + hymn + "\"").out) << option;
    }
}

TEST(RenderCommand, HelpAndVersionGoToStandardOutput) {
    auto help = runRenderer("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("uso: neumora-render [OPZIONI] FILE.gabc..."), std::string::npos);
    EXPECT_EQ(help.err, "");
    auto version = runRenderer("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("neumora-render ", 0), 0u);
    // Without arguments the usage is an error: on standard error, status 2.
    auto bare = runRenderer("");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find("uso: neumora-render"), std::string::npos);
}

TEST(RenderCommand, BadCallsSayWhatIsWrongAndWriteNothing) {
    struct Case {
        std::string arguments;
        std::string messagePart;
    };
    const std::string h = "\"" + hymn + "\"";
    // Each case pairs bad arguments with a part of the message expected on standard error; for
    // every one of them the test expects nothing to be written.
    const Case cases[] = {
        {"--spacing abc " + h, "--spacing vuole un numero"},
        {"--scale 0 " + h, "--scale vuole un numero"},
        {"--width -5 " + h, "--width vuole un numero"},
        {"--lyric-size 12.5 " + h, "--lyric-size vuole un numero intero"},
        {"--measure exact " + h, "--measure vuole fixed o fonts"},
        {"--format jpeg " + h, "--format vuole svg, pdf o png"},
        {"--page letter " + h, "--page vuole crop o a4"},
        {"--dpi 0 " + h, "--dpi vuole un numero"},
        {h + " --width", "--width vuole un valore"},
        {"--colour red " + h, "opzione sconosciuta --colour"},
        {"-o OUT " + h + " " + h, "-o vale per un solo file"},
        {"-o OUT -d DIR " + h, "-o e -d non vanno insieme"},
        {"-o OUT.jpeg " + h, "non so quale formato"},
        {"--page a4 -o OUT.png " + h, "--page a4 vale solo per il PDF"},
        {"-d DIR -", "lo standard input"},
        {"--font '' " + h, "--font vuole il nome"},
    };
    auto dir = scratch("bad");
    fs::create_directories(dir);
    for (const auto& c : cases) {
        // Into an empty folder, so that anything written shows (-o takes no -d).
        const bool toFile = c.arguments.find("-o ") != std::string::npos;
        // Calls without -o get -d pointing at the empty scratch folder, so a file drawn despite
        // the error would show up in the final emptiness check.
        auto run = runRenderer((toFile ? "" : "-d " + quoted(dir) + " ") + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.find("Prova 'neumora-render --help'"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Checked once after all cases: output from any one of them makes the folder non-empty.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(RenderCommand, AFailedChantGivesItsNameAndMessageAndStatusOne) {
    struct Case {
        std::string content; // empty: the file does not exist
        std::string message;
    };
    // The reader never fails on text: what fails is a file with nothing
    // to draw, or one that cannot be read.
    const Case cases[] = {
        {"  \n", "non c'è notazione GABC da disegnare"},
        {"", "non si legge: No such file or directory"},
    };
    // A running number gives each case its own input name; the case with empty content writes
    // nothing, so its file stays absent and cannot be read.
    int n = 0;
    for (const Case& c : cases) {
        auto input = scratch("failing" + std::to_string(++n) + ".gabc");
        if (!c.content.empty()) std::ofstream(input) << c.content;
        auto out = scratch("failing.svg");
        auto run = runRenderer(quoted(input) + " -o " + quoted(out));
        EXPECT_EQ(run.status, 1);
        // The whole of standard error must be this one line: program name, input path, message.
        EXPECT_EQ(run.err, "neumora-render: " + input.string() + ": " + c.message + "\n");
        EXPECT_FALSE(fs::exists(out));
        // No file named after the output with .part added may be left behind either.
        EXPECT_FALSE(fs::exists(out.string() + ".part"));
    }
}

// The drawing goes to its file as it is written: a file that cannot be
// written is a failure that leaves nothing behind, and a file already there
// is replaced whole.
TEST(RenderCommand, AnUnwritableFileFailsAndAnOldOneIsReplacedWhole) {
    auto missing = scratch("no-such-folder") / "hymn.svg";
    auto run = runRenderer("\"" + hymn + "\" --measure fixed -o " + quoted(missing));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("non si scrive " + missing.string()), std::string::npos) << run.err;
    // The missing folder must not be created by the failed run.
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    auto file = scratch("replaced.svg");
    // A 4 MiB (1 << 22 bytes) file of 'x', longer than the drawing, so an overwrite that did not
    // truncate would leave a tail of x and the comparison below would fail.
    std::ofstream(file) << std::string(1 << 22, 'x');
    auto drawn = runRenderer("\"" + hymn + "\" --measure fixed -o " + quoted(file));
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(readBytes(file), runRenderer("\"" + hymn + "\" --measure fixed").out);
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    EXPECT_FALSE(fs::exists(file.string() + ".part.whole"));
}

TEST(RenderCommand, BatchGoesOnPastABrokenFileAndSumsUp) {
    auto dir = scratch("batch-in");
    auto outDir = scratch("batch-out");
    fs::create_directories(dir);
    // Cleared first so outputs left by an earlier batch in this scratch folder cannot make the
    // existence checks pass.
    fs::remove_all(outDir);
    fs::create_directories(outDir);
    fs::copy_file(hymn, dir / "a.gabc", fs::copy_options::overwrite_existing);
    // Only blank lines: nothing to draw, so this file fails, while c.gabc is a minimal chant that
    // draws.
    std::ofstream(dir / "b.gabc") << "\n\n";
    std::ofstream(dir / "c.gabc") << "(c4) Ky(f)ri(g)e(h)\n";
    for (const char* format : {"svg", "pdf"}) {
        SCOPED_TRACE(format);
        auto run = runRenderer(std::string("--format ") + format + " -d " + quoted(outDir) + " " +
                               quoted(dir / "a.gabc") + " " + quoted(dir / "b.gabc") + " " +
                               quoted(dir / "c.gabc"));
        // One failed file makes the status 1 while the other files are still drawn.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(
            run.err.find((dir / "b.gabc").string() + ": non c'è notazione GABC da disegnare\n"),
            std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("neumora-render: 2 disegnati, 1 non riuscito\n"), std::string::npos)
            << run.err;
        EXPECT_TRUE(fs::exists(outDir / (std::string("a.") + format)));
        EXPECT_FALSE(fs::exists(outDir / (std::string("b.") + format)));
        EXPECT_TRUE(fs::exists(outDir / (std::string("c.") + format)));
    }
    // Without -d, several files are drawn beside their inputs.
    auto beside = runRenderer(quoted(dir / "a.gabc") + " " + quoted(dir / "c.gabc"));
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_TRUE(fs::exists(dir / "a.svg"));
    EXPECT_TRUE(fs::exists(dir / "c.svg"));
    // With no failures the summary is the only text on standard error, and uses the plural form.
    EXPECT_EQ(beside.err, "neumora-render: 2 disegnati, 0 non riusciti\n");
}

TEST(RenderCommand, TheSameDrawingWithoutAnyFontInstalled) {
    // The page's faces are compiled in: an empty font configuration (no
    // font at all) changes nothing in the drawing.
    auto config = scratch("empty-fonts.conf");
    // A fontconfig file with no font folders or settings; FONTCONFIG_PATH points at a folder that
    // does not exist, so no other configuration is found.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                             "<fontconfig></fontconfig>\n";
    auto normal = runRenderer("\"" + hymn + "\"");
    // Standard input from /dev/null; the environment assignments are put before the command, so
    // they hold only for this one run.
    auto bare = runRenderer("\"" + hymn + "\"", "/dev/null",
                            "FONTCONFIG_FILE=" + quoted(config) + " FONTCONFIG_PATH=/nonexistent");
    ASSERT_EQ(normal.status, 0) << normal.err;
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.err, "");
    // Compared with == inside EXPECT_TRUE so a failure prints the message instead of both whole
    // drawings.
    EXPECT_TRUE(normal.out == bare.out) << "the drawing depends on the installed fonts";
}
