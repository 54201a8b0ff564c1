/*
 * Checks how getCssForProperties turns property lists into inline CSS: which entries it drops, the
 * "name: value;" form, and that a PropertyMap keeps insertion order.
 */
#include "core/Css.h"

#include <gtest/gtest.h>

using namespace neumora;

TEST(Css, DeclarationsSkipClassAndFalsyValues) {
    // Dropped: the class key, an empty key, and falsy values (0.0, false, empty string,
    // monostate); 0.5 is kept.
    CssValueList properties = {
        {"font-weight", std::string("bold")},
        {"class", std::string("rubric")},
        {"letter-spacing", 0.0},
        {"opacity", 0.5},
        {"", std::string("x")},
        {"fill", std::string("")},
        {"display", false},
        {"stroke", std::monostate{}},
        {"font-style", std::string("italic")},
    };
    EXPECT_EQ(getCssForProperties(properties),
              "font-weight: bold;opacity: 0.5;font-style: italic;");
    EXPECT_EQ(getCssForProperties(CssValueList{}), "");
    EXPECT_EQ(getCssForProperties(CssValueList{{"class", std::string("x")}}), "");
}

TEST(Css, PropertyMapKeepsInsertionOrder) {
    PropertyMap map{{"fill", "#d00"}, {"class", "rubric"}};
    map.set("font-weight", "bold");
    // set on an existing key keeps its first position, so fill stays ahead of font-weight; class
    // is left out of the CSS but stays in the map.
    map.set("fill", "#000"); // replaced in place
    EXPECT_EQ(getCssForProperties(map), "fill: #000;font-weight: bold;");
    ASSERT_NE(map.get("class"), nullptr);
    EXPECT_EQ(*map.get("class"), "rubric");
}
