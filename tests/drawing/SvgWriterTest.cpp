/*
 * Checks how SvgWriter::serialize turns an SvgNode tree into markup, and how SvgNode searches and
 * copies trees. Nodes are built with createNode and appendChild, serialized, and compared with
 * exact strings. This pins down attribute order, the namespace declarations and escaping. The last
 * test walks a tree with findAll by tag name and class word, and checks that edits to a clone
 * leave the original alone.
 */
#include "drawing/SvgWriter.h"
#include "drawing/SvgNode.h"

#include <gtest/gtest.h>

using namespace neumora;

TEST(SvgWriter, AttributeOrderAbsentValuesAndSourceLinks) {
    // Attributes come out in the order given. The nullopt value and the "source" attribute are
    // left out, while the empty string is still written. The root gets the SVG namespace although
    // none was set.
    auto node = createNode("rect", {{"x", 1.5},
                                    {"absent", std::nullopt},
                                    {"empty", ""},
                                    {"source", "engine object"},
                                    {"class", "neumeLine"}});
    EXPECT_EQ(
        SvgWriter::serialize(*node),
        "<rect xmlns=\"http://www.w3.org/2000/svg\" x=\"1.5\" empty=\"\" class=\"neumeLine\"/>");
}

TEST(SvgWriter, XlinkDeclaredOnlyWhenUsed) {
    std::vector<SvgNodePtr> children;
    children.push_back(createNode("g"));
    // This root already carries xmlns, and the expected output has it only once.
    auto plain = createNode("svg", {{"xmlns", "http://www.w3.org/2000/svg"}}, std::move(children));
    EXPECT_EQ(SvgWriter::serialize(*plain), "<svg xmlns=\"http://www.w3.org/2000/svg\"><g/></svg>");

    // An xlink:href anywhere below the root makes serialize declare xlink on the root, so the same
    // root serializes differently once the tree holds one.
    plain->children[0]->appendChild(createNode("use", {{"xlink:href", "#Flat"}}));
    EXPECT_EQ(
        SvgWriter::serialize(*plain),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        "<g><use xlink:href=\"#Flat\"/></g></svg>");
}

TEST(SvgWriter, NoTextCanBecomeMarkup) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a & b \"q\" 'x'", "a &amp; b \"q\" 'x'"},
        {"]]><![CDATA[", "]]&gt;&lt;![CDATA["},
        {std::string("bell\x07 nul") + '\0' + "!", "bell nul!"}, // not XML characters: dropped
        {"\xEF\xBF\xBE|\xED\xA0\x80|\xFF", "||"},         // U+FFFE, a surrogate, a stray byte
        {"Kýrie ℣ \xEE\x80\xAC", "Kýrie ℣ \xEE\x80\xAC"}, // ordinary Unicode passes
    };
    for (const auto& c : cases) {
        // The same string goes into an attribute and into the element's text, so each case checks
        // both escaping paths.
        auto text = createNode("text", {{"title", c.text}}, c.text);
        std::string out = SvgWriter::serialize(*text);
        std::string attribute = c.expected;
        // Inside the attribute, double quotes are escaped as well. The step of 6 is the length of
        // "&quot;", so the search resumes after the replacement instead of rescanning it.
        for (size_t at = 0; (at = attribute.find('"', at)) != std::string::npos; at += 6)
            attribute.replace(at, 1, "&quot;");
        EXPECT_EQ(out, "<text xmlns=\"http://www.w3.org/2000/svg\" title=\"" + attribute + "\">" +
                           c.expected + "</text>");
    }
}

TEST(SvgNode, FindAllByNameAndClassWord) {
    auto root = createNode("svg");
    auto* g = root->appendChild(createNode("g", {{"class", "chantLine"}}));
    g->appendChild(createNode("text", {{"class", "directive lyric"}}));
    g->appendChild(createNode("text", {{"class", "dropCap"}}));
    root->appendChild(createNode("text", {{"class", "lyrics"}}));
    // findAll reaches nested and direct children alike: two texts inside g and one at the root.
    // With a class, only a whole word matches, so "directive lyric" counts and "lyrics" does not.
    EXPECT_EQ(root->findAll("text").size(), 3u);
    EXPECT_EQ(root->findAll("text", "lyric").size(), 1u);
    // Setting x on the clone leaves the original's x unset, so the clone shares no nodes with the
    // original.
    auto copy = root->clone();
    copy->findAll("text", "dropCap")[0]->setAttribute("x", "3");
    EXPECT_EQ(root->findAll("text", "dropCap")[0]->getAttribute("x"), nullptr);
}
