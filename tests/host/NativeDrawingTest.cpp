#include "NativeDrawing.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace neumora {
namespace {

const std::string defaults = "{}";

nlohmann::json render(NativeDrawing& drawing, const std::string& text,
                      const std::string& settings = defaults, double width = 1000) {
    return nlohmann::json::parse(drawing.renderJson(text, settings, width, false));
}

TEST(NativeDrawing, AnswersAsThePagesEngineDoes) {
    NativeDrawing drawing;
    const nlohmann::json drawn = render(drawing, "(c4) Ký(f)ri(g)e(h) *(::)");
    EXPECT_EQ(drawn["status"], "drawn");
    EXPECT_EQ(drawn["svg"].get<std::string>().rfind("<svg", 0), 0u);
    EXPECT_GT(drawn["width"].get<double>(), 0);
    EXPECT_GT(drawn["height"].get<double>(), 0);
    EXPECT_TRUE(drawn["problems"].is_array());

    const nlohmann::json empty = render(drawing, "  ");
    EXPECT_EQ(empty["status"], "empty");
    EXPECT_FALSE(empty["shown"].get<std::string>().empty());

    // A problem is placed in the text box's own positions.
    const nlohmann::json broken = render(drawing, "(c4) a(g");
    ASSERT_FALSE(broken["problems"].empty());
    EXPECT_EQ(broken["problems"][0]["line"], 1);
}

TEST(NativeDrawing, ReadsTheSettingsRecordAsThePageGivesIt) {
    NativeDrawing drawing;
    const std::string text = "(c4) Ký(f)ri(g)e(h) e(h)lé(g)i(f)son.(e) (::)";
    const double plain = render(drawing, text)["width"].get<double>();
    // A larger staff is laid out narrower and shown scaled up; a field of
    // the wrong type keeps its default.
    const nlohmann::json larger = render(drawing, text, R"({"scale": 2.8, "lyricSize": "big"})");
    EXPECT_DOUBLE_EQ(larger["width"].get<double>() * 2, plain);
}

// The drawing served with the page: what it was drawn from, with every
// field of the settings the session starts with, and the answer the page
// gets when it asks for the same.
TEST(NativeDrawing, RecordsWhatTheFirstDrawingWasMadeFrom) {
    NativeDrawing drawing;
    const std::string text = "(c4) Ký(f)ri(g)e(h) *(::)";
    const nlohmann::json record = nlohmann::json::parse(drawing.firstDrawingJson(text, 930));
    EXPECT_EQ(record["args"]["text"], text);
    EXPECT_EQ(record["args"]["width"], 930);
    EXPECT_EQ(record["args"]["dark"], false);
    EXPECT_EQ(record["args"]["settings"], nlohmann::json::parse(R"({
        "scale": 1.4, "spacing": 0.8, "dropCapScale": 1.0,
        "font": "Palatino Linotype, Book Antiqua, Palatino, serif", "textFont": "'Garamond', serif",
        "staffColor": "#000000", "rubricColor": "#cc0000", "dropCapColor": "#000000",
        "allVersesToOneLine": false, "lyricSize": 17})"));
    EXPECT_EQ(record["answer"], nlohmann::json::parse(drawing.renderJson(
                                    text, record["args"]["settings"].dump(), 930, false)));
}

TEST(NativeDrawing, RefusesWhatIsNotItsToDraw) {
    NativeDrawing drawing;
    const std::string refused[][2] = {
        {"(c4) a(g)", "[1, 2]"},
        {"(c4) a(g)", "not json"},
        {std::string(NativeDrawing::longestText + 1, 'a'), defaults},
    };
    for (const auto& [text, settings] : refused)
        EXPECT_THROW(drawing.renderJson(text, settings, 1000, false), std::invalid_argument)
            << settings;
}

TEST(NativeDrawing, NeverFailsOnTextThatIsNotUtf8) {
    NativeDrawing drawing;
    const nlohmann::json drawn = render(drawing, "(c4) a\xff(g) b\xc3(h)");
    EXPECT_TRUE(drawn["status"] == "drawn" || drawn["status"] == "renderError");
}

} // namespace
} // namespace neumora
