#include "NativeDrawing.h"

#include "NativeTextMeasurer.h"
#include "PreviewRender.h"
#include "UserSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace neumora {

namespace {

const char* statusName(PreviewRender::Status status) {
    switch (status) {
    case PreviewRender::Status::drawn:
        return "drawn";
    case PreviewRender::Status::empty:
        return "empty";
    case PreviewRender::Status::renderError:
        return "renderError";
    case PreviewRender::Status::drawingError:
        return "drawingError";
    }
    return "drawingError";
}

// The page's settings record; a field it lacks, or gives in another type,
// keeps its default, as with the page's own engine.
UserSettings readSettings(const std::string& settingsJson) {
    const nlohmann::json record = nlohmann::json::parse(settingsJson, nullptr, false);
    if (!record.is_object()) throw std::invalid_argument("impostazioni non valide");
    UserSettings settings;
    auto number = [&](const char* name, double& field) {
        auto found = record.find(name);
        if (found != record.end() && found->is_number()) field = found->get<double>();
    };
    auto text = [&](const char* name, std::string& field) {
        auto found = record.find(name);
        if (found != record.end() && found->is_string()) field = found->get<std::string>();
    };
    number("scale", settings.scale);
    number("spacing", settings.spacing);
    number("dropCapScale", settings.dropCapScale);
    text("font", settings.font);
    text("textFont", settings.textFont);
    text("staffColor", settings.staffColor);
    text("rubricColor", settings.rubricColor);
    text("dropCapColor", settings.dropCapColor);
    auto grouping = record.find("allVersesToOneLine");
    if (grouping != record.end() && grouping->is_boolean())
        settings.allVersesToOneLine = grouping->get<bool>();
    double lyricSize = settings.lyricSize;
    number("lyricSize", lyricSize);
    settings.lyricSize = static_cast<int>(lyricSize);
    return settings;
}

// Loads the faces a drawing of the default settings measures with, and
// goes once through the engine's tables.
std::shared_ptr<TextMeasurer> warmedMeasurer() {
    auto measurer = std::make_shared<NativeTextMeasurer>();
    PreviewRender::render("(c4) Ký(f)ri(g)e(h) <i>e</i> <b>lé</b>(h) (::)", UserSettings(), 800,
                          false, measurer);
    return measurer;
}

} // namespace

NativeDrawing::NativeDrawing() : warming_(std::async(std::launch::async, warmedMeasurer)) {}

NativeDrawing::~NativeDrawing() {
    if (warming_.valid()) warming_.wait();
}

std::string NativeDrawing::renderJson(const std::string& text, const std::string& settingsJson,
                                      double containerWidth, bool darkMode) {
    if (text.size() > longestText) throw std::invalid_argument("testo troppo lungo");
    const UserSettings settings = readSettings(settingsJson);
    if (warming_.valid()) measurer_ = warming_.get();
    PreviewRender::Result result =
        PreviewRender::render(text, settings, containerWidth, darkMode, measurer_);
    nlohmann::json problems = nlohmann::json::array();
    for (const EditorProblem& problem : result.problems) {
        problems.push_back({{"offset", problem.offset},
                            {"length", problem.length},
                            {"line", problem.line},
                            {"column", problem.column},
                            {"message", problem.message}});
    }
    const nlohmann::json out = {
        {"status", statusName(result.status)},
        {"svg", std::move(result.svg)},
        {"message", std::move(result.message)},
        {"shown", std::move(result.shown)},
        {"width", result.width},
        {"height", result.height},
        {"problems", std::move(problems)},
    };
    // The text box may hold anything: what is not UTF-8 is replaced, never
    // a reason to fail.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace neumora
