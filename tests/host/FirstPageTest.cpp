#include "FirstPage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace neumora {
namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(FirstPage, ReadsTheTextBoxAsTheBrowserDoes) {
    const struct {
        const char* html;
        std::optional<std::string> text;
    } cases[] = {
        {R"(<p><textarea id="editor" spellcheck="false">(c4) a(g)</textarea>)", "(c4) a(g)"},
        {"<textarea id=\"editor\">\nfirst\n</textarea>", "first\n"},
        {"<textarea id=\"editor\">\r\na\r\nb\rc</textarea>", "a\nb\nc"},
        {"<textarea id=\"editor\"></textarea>", ""},
        {"<textarea id=\"editor\">&lt;i&gt;A&amp;B&quot;&#39;</textarea>", "<i>A&B\"'"},
        // A reference it does not read: no text rather than a wrong one.
        {"<textarea id=\"editor\">&eacute;</textarea>", std::nullopt},
        {"<textarea id=\"other\">a</textarea>", std::nullopt},
        {"<textarea id=\"editor\">a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstPage::editorText(c.html), c.text) << c.html;
}

// A file's text put into the text box is read back by the browser as it
// was, whatever it holds.
TEST(FirstPage, PutsAFilesTextIntoTheTextBox) {
    const std::string page =
        "<div><textarea id=\"editor\" spellcheck=\"false\">sample</textarea></div>";
    for (const std::string text : {"(c4) a(g)", "\nfirst line empty", "",
                                   "</textarea><script>alert(1)</script>", "&amp; <b>a</b>"}) {
        const std::optional<std::string> served = FirstPage::withEditorText(page, text);
        ASSERT_TRUE(served) << text;
        EXPECT_EQ(FirstPage::editorText(*served), text);
        EXPECT_EQ(served->find("<script"), std::string::npos) << *served;
    }
    EXPECT_FALSE(FirstPage::withEditorText("<p>no text box</p>", "a"));
}

TEST(FirstPage, ReadsAFileAsThePageDoes) {
    const struct {
        std::string bytes;
        std::optional<std::string> text;
    } cases[] = {
        {"\xEF\xBB\xBFname: Kyrie;\r\n%%\r\n(c4) K\xC3\xBD(f)",
         "name: Kyrie;\n%%\n(c4) K\xC3\xBD(f)"},
        {"a\rb\n", "a\nb\n"},
        {"caf\xE9", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstPage::fileText(c.bytes), c.text) << c.bytes;
}

TEST(FirstPage, TheRecordCannotEndItsElement) {
    const std::string page = "<div id=\"chant-preview\"></div>\n<!-- first drawing -->\n</main>";
    // What a fault could put in a drawing's text: nothing of it may become
    // markup of the page.
    const std::string record =
        R"({"svg":"<svg><text></script><script>alert(1)</script><!--</text></svg>"})";
    const std::optional<std::string> served = FirstPage::withDrawing(page, record, "show();");
    ASSERT_TRUE(served);
    EXPECT_EQ(*served,
              "<div id=\"chant-preview\"></div>\n"
              "<script type=\"application/json\" id=\"neumora-first-drawing\">"
              R"({"svg":"\u003csvg>\u003ctext>\u003c/script>\u003cscript>alert(1)\u003c/script>)"
              R"(\u003c!--\u003c/text>\u003c/svg>"})"
              "</script><script>show();</script>\n</main>");
    EXPECT_FALSE(FirstPage::withDrawing("<div id=\"chant-preview\"></div>", record, "show();"));
    // A script that would end its element, or hide the rest of the page.
    for (const char* script : {"a('</SCRIPT>')", "a('<!--')"})
        EXPECT_FALSE(FirstPage::withDrawing(page, record, script)) << script;
}

TEST(FirstPage, GuessesThePreviewsWidthFromTheViews) {
    const struct {
        int view;
        std::optional<double> preview;
    } cases[] = {
        {0, std::nullopt}, {800, std::nullopt}, {801, 451}, {1280, 930}, {1350, 1000}, {1920, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstPage::previewWidth(c.view), c.preview) << c.view;
}

// The editor page itself: the program finds its text box's sample and the
// place for the drawing.
TEST(FirstPage, FindsTheSampleAndThePlaceInTheEditorPage) {
    const std::string page = fileText(NEUMORA_SOURCE_DIR "/assets/transcriber.html");
    EXPECT_EQ(FirstPage::editorText(page),
              fileText(NEUMORA_SOURCE_DIR "/tests/fixtures/sample-hymn.gabc"));
    EXPECT_TRUE(FirstPage::withDrawing(page, "{}",
                                       fileText(NEUMORA_SOURCE_DIR "/assets/js/first-paint.js")));
}

} // namespace
} // namespace neumora
