/*
 * Tests how AssetLookup turns a requested URL path into a key of a sorted asset table and serves
 * that entry. A request is percent-decoded, its backslashes become slashes, and its repeated and
 * trailing slashes are dropped. If it is still not found, a page name plus ".html", then a
 * folder's index page and then the start page are tried, and each case served this way writes one
 * line to the diagnostic callback. find returns the key, decoded bytes and a content type, or
 * nothing when even the start page is missing. AssetTable refuses unsorted or repeated keys.
 */
#include "AssetLookup.h"
#include "TestAssetTable.h"

#include <gtest/gtest.h>

namespace neumora {
namespace {

using testing::TestAssetTable;

const std::string indexPage = "<!doctype html><title>start</title>";
const std::string editorPage = "<!doctype html><title>editor</title>";
// The key expected when percent-decoded bytes are not valid UTF-8. It is kept in one constant so
// the table and the expectations use the same bytes.
const std::string replacementKey = "/\xEF\xBF\xBD.txt";

// The font entry is built with an explicit length of 4 so its leading zero bytes are kept; a plain
// C string would end at the first zero.
TestAssetTable siteTable() {
    return TestAssetTable({
        {"/index.html", indexPage},
        {"/transcriber.html", editorPage},
        {"/style.css", "body{}"},
        {"/fonts/Book Antiqua.ttf", std::string("\x00\x01\x00\x00", 4) + "font"},
        {"/docs/index.html", "<html>docs</html>"},
        {replacementKey, "odd name"},
    });
}

struct LookupCase {
    const char* request;
    std::string key;
    int fallbacks; // lines written to the diagnostic log
};

// Runs ResolvesToKey once for each LookupCase listed below.
class AssetLookupChain : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AssetLookupChain, ResolvesToKey) {
    const LookupCase& c = GetParam();
    TestAssetTable files = siteTable();
    std::vector<std::string> log;
    // The logger captures log by reference. Both live to the end of the test, so every line lookup
    // writes is counted.
    AssetLookup lookup(files.table(), [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(lookup.resolve(c.request), c.key) << "request \"" << c.request << "\"";
    // The count tells a direct hit (0 lines) from a request served by a fallback.
    EXPECT_EQ(static_cast<int>(log.size()), c.fallbacks) << "request \"" << c.request << "\"";
}

// "/.." does not climb above the root; it falls to the start page like any other unknown path.
INSTANTIATE_TEST_SUITE_P(
    Requests, AssetLookupChain,
    ::testing::Values(
        // The empty path and "/" are the start page, with no fallback.
        LookupCase{"", "/index.html", 0}, LookupCase{"/", "/index.html", 0},
        LookupCase{"/transcriber.html", "/transcriber.html", 0},
        LookupCase{"transcriber.html", "/transcriber.html", 0},
        // One trailing slash is dropped.
        LookupCase{"/transcriber.html/", "/transcriber.html", 0},
        LookupCase{"transcriber.html/", "/transcriber.html", 0},
        // A page's name without ".html".
        LookupCase{"transcriber", "/transcriber.html", 1},
        LookupCase{"/transcriber/", "/transcriber.html", 1},
        // A folder's index page.
        LookupCase{"/docs", "/docs/index.html", 1}, LookupCase{"/docs/", "/docs/index.html", 1},
        // Anything else gets the start page rather than an error.
        LookupCase{"/images/missing.png", "/index.html", 1},
        LookupCase{"/js/mistyped.js", "/index.html", 1}, LookupCase{"/..", "/index.html", 1},
        // Percent-encoding, both separators, repeated separators.
        LookupCase{"/fonts/Book%20Antiqua.ttf", "/fonts/Book Antiqua.ttf", 0},
        LookupCase{"fonts\\Book Antiqua.ttf", "/fonts/Book Antiqua.ttf", 0},
        LookupCase{"/fonts%5CBook%20Antiqua.ttf", "/fonts/Book Antiqua.ttf", 0},
        LookupCase{"//fonts//Book%20Antiqua.ttf", "/fonts/Book Antiqua.ttf", 0},
        LookupCase{"/%73tyle.css", "/style.css", 0},
        // Bytes that are no UTF-8 become replacement characters.
        LookupCase{"/%FF.txt", replacementKey, 0}, LookupCase{"/%C3.txt", replacementKey, 0},
        // A "%" without two hex digits stays as it is.
        LookupCase{"/%zz", "/index.html", 1}));

TEST(AssetLookup, KeysArePathsUnderALeadingSlash) {
    // keyFor only normalizes and decodes, with no table behind it. An empty path is still the
    // start page, "%2F" decodes to a separator, and the cut-off sequence "%E2%82" becomes the same
    // replacement bytes used in replacementKey.
    EXPECT_EQ(AssetLookup::keyFor(""), "/index.html");
    EXPECT_EQ(AssetLookup::keyFor("a\\b/c"), "/a/b/c");
    EXPECT_EQ(AssetLookup::keyFor("/a%2Fb"), "/a/b");
    EXPECT_EQ(AssetLookup::keyFor("/caf%C3%A9%20bar"), "/caf\xC3\xA9 bar");
    EXPECT_EQ(AssetLookup::keyFor("/%E2%82"), "/\xEF\xBF\xBD");
}

// find applies the same fallbacks as resolve and returns the entry's decoded bytes. The content
// type follows the resolved key, not the request.
TEST(AssetLookup, ServesDecompressedBytesWithTheirType) {
    TestAssetTable files = siteTable();
    AssetLookup lookup(files.table());

    auto editor = lookup.find("transcriber");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->key, "/transcriber.html");
    EXPECT_EQ(editor->bytes, editorPage);
    EXPECT_EQ(editor->contentType, "text/html");

    auto font = lookup.find("/fonts/Book%20Antiqua.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->bytes, std::string("\x00\x01\x00\x00", 4) + "font");
    EXPECT_EQ(font->contentType, "font/ttf");

    // A missing image gets the start page's bytes, typed as the page.
    auto image = lookup.find("/Neumora-missing.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes, indexPage);
    EXPECT_EQ(image->contentType, "text/html");
}

// With no "/index.html" entry, both an unknown path and the empty path find nothing, and the
// failure is logged. Direct hits and the ".html" fallback still work.
TEST(AssetLookup, WithoutAnIndexPageAnUnknownPathIsNotFound) {
    TestAssetTable files({{"/transcriber.html", editorPage}});
    std::vector<std::string> log;
    AssetLookup lookup(files.table(), [&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(lookup.find("/missing.png"));
    EXPECT_FALSE(lookup.find(""));
    EXPECT_FALSE(log.empty());
    // What the table holds is still found.
    EXPECT_TRUE(lookup.find("/transcriber"));
}

// Keys must strictly increase, so both a descending pair and a repeated key throw invalid_argument
// when the table is built.
TEST(AssetTable, RefusesKeysOutOfOrder) {
    AssetEntry entries[] = {{"/b", "", 0}, {"/a", "", 0}};
    EXPECT_THROW(AssetTable{entries}, std::invalid_argument);
    AssetEntry twice[] = {{"/a", "", 0}, {"/a", "", 0}};
    EXPECT_THROW(AssetTable{twice}, std::invalid_argument);
}

// Bytes that cannot be decoded make find throw runtime_error instead of returning them; building
// the table does not check them.
TEST(AssetTable, DamagedStreamIsAnErrorNotGarbage) {
    AssetEntry entries[] = {{"/index.html", "not brotli at all", 20}};
    AssetLookup lookup(AssetTable{entries});
    EXPECT_THROW(lookup.find("/"), std::runtime_error);
}

} // namespace
} // namespace neumora
