/*
 * Runs the renderer's --inspect mode through a pipe and checks the JSON report it prints: the
 * mapping of source to notations, the lyric syllables with their types, and the problems list with
 * positions. Standard error is thrown away, so only standard output and the exit status are
 * examined.
 */
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RenderResult {
    int status;
    std::string output;
};

// Reads the whole of standard output in 4096-byte chunks until fread returns zero; pclose's raw
// wait status is returned, which is zero only for a normal exit with status 0.
RenderResult render(const std::string& arguments) {
    std::string command = std::string("\"") + NEUMORA_RENDER + "\" " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    return {pclose(pipe), output};
}

std::vector<std::pair<std::string, std::string>> lyrics(const std::string& json) {
    // Relies on "text" being followed directly by "lyricType" in the JSON, and on the text holding
    // no quote character.
    std::regex lyric(R"re("text":"([^"]*)","lyricType":"(\w+)")re");
    std::vector<std::pair<std::string, std::string>> found;
    for (std::sregex_iterator it(json.begin(), json.end(), lyric), end; it != end; ++it)
        found.emplace_back((*it)[1], (*it)[2]);
    return found;
}

} // namespace

TEST(ReaderReport, ShowsTheSampleHymnAsTheReaderUnderstandsIt) {
    RenderResult run =
        render("--inspect \"" NEUMORA_SOURCE_DIR "/tests/fixtures/sample-hymn.gabc\"");
    ASSERT_EQ(run.status, 0);
    // rfind at position 0 is a starts-with test: the report must open with exactly these
    // characters.
    EXPECT_EQ(
        run.output.rfind(
            R"js({"mappings":[{"source":"(f3)","sourceIndex":0,"notations":[{"kind":"FaClef",)js",
            0),
        0u);
    EXPECT_NE(run.output.find(R"("kind":"FaClef","sourceIndex":1,"sourceGabc":"f3")"),
              std::string::npos);

    auto found = lyrics(run.output);
    std::vector<std::pair<std::string, std::string>> firstWords = {
        {"UT", "SingleSyllable"},    {"que", "BeginningSyllable"}, {"ant", "EndingSyllable"},
        {"la", "BeginningSyllable"}, {"xis", "EndingSyllable"},    {"re", "BeginningSyllable"},
        {"so", "MiddleSyllable"},    {"ná", "MiddleSyllable"},     {"re", "EndingSyllable"},
    };
    ASSERT_GE(found.size(), firstWords.size());
    EXPECT_EQ(std::vector(found.begin(), found.begin() + firstWords.size()), firstWords);

    // Five stanzas of 38 syllables, each later one led by its number on the
    // double bar, and the closing Amen.
    std::vector<int> stanzaSyllables;
    std::vector<std::string> directives;
    // Each Directive opens a new stanza counter; syllables before the first directive open the
    // first counter themselves. With 38 syllables and then "2.", the counts go from [38] to [38,
    // 0].
    for (auto& [text, type] : found) {
        if (type == "Directive") {
            directives.push_back(text);
            stanzaSyllables.push_back(0);
        } else {
            if (stanzaSyllables.empty()) stanzaSyllables.push_back(0);
            ++stanzaSyllables.back();
        }
    }
    EXPECT_EQ(directives, (std::vector<std::string>{"2.", "3.", "4.", "5."}));
    ASSERT_EQ(stanzaSyllables.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stanzaSyllables[i], 38) << "stanza " << i + 1;
    EXPECT_EQ(stanzaSyllables[4], 38 + 2); // with A-men
    EXPECT_EQ(found.back(), (std::pair<std::string, std::string>{"men.", "EndingSyllable"}));
}

TEST(ReaderReport, ReadsStandardInputAndNeverFailsOnText) {
    RenderResult run = render("--inspect - < /dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "{\"mappings\":[],\"problems\":[]}\n");

    // The quoted heredoc delimiter keeps the shell from expanding the text; the input holds
    // unbalanced brackets and a control byte.
    run = render("--inspect - <<'EOF'\n\"a\\\\(\x01{[alt:z(fg\nEOF\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find("\x01"), std::string::npos); // control characters are escaped
}

TEST(ReaderReport, SaysWhatCouldNotBeReadAndWhere) {
    // Positions count from the start of the file, header included.
    RenderResult run =
        render("--inspect - <<'EOF'\nname: x;\n%%\n(c4) a(f[oslur:1]g?) <zz>b(g)\nEOF\n");
    EXPECT_EQ(run.status, 0);
    const size_t problems = run.output.find("\"problems\":[");
    ASSERT_NE(problems, std::string::npos);
    const std::string list = run.output.substr(problems);
    // Worked positions: the header "name: x;\n%%\n" is 12 characters and "(c4) a(f" 8 more, so
    // "[oslur:1]" starts at 20 with length 9; after it "g" is at 29 and "?" at 30.
    for (const char* wanted :
         {R"({"position":20,"length":9,"message":"Istruzione non disegnata: «[oslur:1]»"})",
          R"({"position":30,"length":1,"message":"Notazione non riconosciuta: «?»"})",
          R"("message":"Tag sconosciuto «<zz>»)"})
        EXPECT_NE(list.find(wanted), std::string::npos) << wanted << "\n" << list;
}

TEST(ReaderReport, AMissingFileIsOneMessageAndNoOutput) {
    RenderResult run = render("--inspect /nonexistent/chant.gabc");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output, "");
    // --inspect with no file named is a failure too, not a read of standard input.
    EXPECT_NE(render("--inspect").status, 0);
}
