/*
 * Tests the host helpers one at a time: percent decoding that replaces ill-formed UTF-8, strict
 * Base64, JSON string quoting, the greeting, a Brotli round trip that must be told the exact
 * decoded size, and whole-file atomic writes. The table-driven tests stream each failing input
 * into the failure message. The atomic-file tests each run in their own temporary folder, made in
 * SetUp and removed in TearDown, so the entries left in it can be counted.
 */
#include "AtomicFile.h"
#include "Base64.h"
#include "BrotliCodec.h"
#include "Greeting.h"
#include "JsonText.h"
#include "PercentDecoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace neumora {
namespace {

// The replacement the decoder writes for an ill-formed run; the expected strings count how many of
// them each run yields.
const std::string fffd = "\xEF\xBF\xBD";

TEST(PercentDecoding, DecodesAndReplacesIllFormedUtf8) {
    // Worked cases: in "%%41" the first % has no hex digits after it and stays as written, then
    // %41 decodes to A. In "%E2%82%41", E2 82 opens a three-byte sequence that 41 cannot finish,
    // so the pair becomes one replacement and A is kept. "%C0%AF" gets two replacements because C0
    // can never begin a well-formed sequence, so each byte is its own run.
    const std::pair<std::string, std::string> cases[] = {
        {"plain/path.html", "plain/path.html"},
        {"Book%20Antiqua", "Book Antiqua"},
        {"caf%C3%A9", "caf\xC3\xA9"},
        {"%f0%9f%98%80", "\xF0\x9F\x98\x80"},
        // Not percent-encoding: kept as written.
        {"%zz", "%zz"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%%41", "%A"},
        // One replacement per maximal ill-formed run.
        {"%FF", fffd},
        {"%C3%28", fffd + "("},
        {"%E2%82", fffd},
        {"%E2%82%41", fffd + "A"},
        {"%C0%AF", fffd + fffd},
        {"%ED%A0%80", fffd + fffd + fffd},
        {"%F4%90%80%80", fffd + fffd + fffd + fffd},
        {"%80x", fffd + "x"},
        // Raw bytes are checked the same way.
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(percentDecodeLossy(input), expected) << input;
    }
}

TEST(Base64, DecodesStrictly) {
    // Unpadded input of whole length is accepted (QUJDRA gives ABCD). A single character, padding
    // that is short or too long, a character outside the alphabet and an embedded space all give
    // nullopt.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", std::string()},
        {"QQ==", std::string("A")},
        {"QUI=", std::string("AB")},
        {"QUJD", std::string("ABC")},
        {"QUJDRA", std::string("ABCD")},
        {"/w==", std::string("\xFF")},
        {"AAEC", std::string("\x00\x01\x02", 3)},
        {"QUJ*", std::nullopt},
        {"Q", std::nullopt},
        {"QQ=", std::nullopt},
        {"Q===", std::nullopt},
        {"QU JD", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(decodeBase64(text), bytes) << text;
    }
}

TEST(JsonText, QuotesEscapesAndRepairs) {
    EXPECT_EQ(jsonString("C:\\dir\\\"a\"\n\t"), R"("C:\\dir\\\"a\"\n\t")");
    EXPECT_EQ(jsonString(std::string("\x01\x1F", 2)), R"("\u0001\u001f")");
    EXPECT_EQ(jsonString("canto é"), "\"canto é\"");
    EXPECT_EQ(jsonString("bad\xFF"), "\"bad" + fffd + "\"");
}

TEST(Greeting, NamesTheCallerAndTheHostSide) {
    EXPECT_EQ(greetingFor("Neumora"), "Hello, Neumora! You've been greeted from C++!");
}

TEST(BrotliCodec, RoundTripsAndRejectsDamage) {
    std::string raw;
    // i*7 % 251 repeats every 251 bytes, because 7 and 251 share no factor, so the 5000 bytes are
    // compressible without being one repeated value.
    for (int i = 0; i < 5000; ++i)
        raw += static_cast<char>(i * 7 % 251);
    std::string stream = BrotliCodec::compress(raw, 9);
    // decompress is given the size the bytes must come back to, and the round trip must match it
    // exactly.
    EXPECT_EQ(BrotliCodec::decompress(stream, raw.size()), raw);
    // Empty input round-trips with an expected size of zero.
    EXPECT_EQ(BrotliCodec::decompress(BrotliCodec::compress("", 9), 0), "");
    // A size other than the stream's is refused either way.
    EXPECT_THROW(BrotliCodec::decompress(stream, raw.size() - 1), std::runtime_error);
    EXPECT_THROW(BrotliCodec::decompress(stream, raw.size() + 1), std::runtime_error);
    // A stream cut in half is refused too, even with the right size.
    EXPECT_THROW(BrotliCodec::decompress(stream.substr(0, stream.size() / 2), raw.size()),
                 std::runtime_error);
}

class AtomicFileTest : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        // The folder name joins the run's random seed and the test's name, so each test writes
        // into a folder of its own.
        folder = std::filesystem::temp_directory_path() /
                 ("neumora-host-test-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    // remove_all also deletes any temporary a failed write might leave.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Reads in binary, so NUL bytes and line endings come back exactly as written.
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesLeavingNoTemporary) {
    std::string path = (folder / "canto.gabc").string();
    // Holds NUL bytes, so it is built with its length; this checks that bytes past the first NUL
    // are written.
    std::string binary("\x89PNG\0\1", 6);
    writeFileAtomically(path, binary);
    EXPECT_EQ(read(path), binary);
    // The shorter second content must replace the file whole, so a tail left over from the first
    // write would fail the next check.
    writeFileAtomically(path, "new");
    EXPECT_EQ(read(path), "new");
    // One entry in the folder: the target itself, with no temporary left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AtomicFileTest, FailureCarriesTheSystemMessage) {
    // The parent folder does not exist, so the write has to fail.
    std::string path = (folder / "missing-folder" / "canto.png").string();
    try {
        writeFileAtomically(path, "x");
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& error) {
        // The user's file is named, never the temporary one beside it.
        const std::string message = error.what();
        // rfind at position 0 is a starts-with test: the message must open with the Italian prefix
        // naming the path in guillemets, followed by the system's text.
        EXPECT_EQ(message.rfind("Impossibile scrivere «" + path + "»: ", 0), 0u) << message;
        // A name made of the path and a dot, as a temporary beside it would be, must not appear.
        EXPECT_EQ(message.find(path + "."), std::string::npos) << message;
    }
    // A failed write leaves nothing at the target path.
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace neumora
