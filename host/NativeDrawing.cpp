#include "NativeDrawing.h"

#include "NativeTextMeasurer.h"
#include "PreviewRender.h"
#include "UserSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace neumora {

namespace {

// The page's settings record as JSON, read by UserSettings::readFrom; a
// field it lacks, or gives in another type, keeps its default, as with the
// page's own engine.
class JsonRecord {
public:
    explicit JsonRecord(const nlohmann::json& record) : record_(record) {}

    void number(const char* name, double& field) const {
        auto found = record_.find(name);
        if (found != record_.end() && found->is_number()) field = found->get<double>();
    }
    void text(const char* name, std::string& field) const {
        auto found = record_.find(name);
        if (found != record_.end() && found->is_string()) field = found->get<std::string>();
    }
    void flag(const char* name, bool& field) const {
        auto found = record_.find(name);
        if (found != record_.end() && found->is_boolean()) field = found->get<bool>();
    }

private:
    const nlohmann::json& record_;
};

// Writes a settings record: each field under its name, with its value.
class JsonWriter {
public:
    explicit JsonWriter(nlohmann::json& record) : record_(record) {}

    void number(const char* name, double& field) const { record_[name] = field; }
    void text(const char* name, std::string& field) const { record_[name] = field; }
    void flag(const char* name, bool& field) const { record_[name] = field; }

private:
    nlohmann::json& record_;
};

// The settings record every session starts from, as the page names it.
nlohmann::json defaultSettingsRecord() {
    nlohmann::json record = nlohmann::json::object();
    UserSettings::readFrom(JsonWriter(record));
    return record;
}

// The text box may hold anything: what is not UTF-8 is replaced, never a
// reason to fail.
std::string dumped(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The render cycle's answer, as the page's engine gives it.
nlohmann::json rendered(const std::string& text, const UserSettings& settings,
                        double containerWidth, bool darkMode,
                        const std::shared_ptr<TextMeasurer>& measurer) {
    PreviewRender::Result result =
        PreviewRender::render(text, settings, containerWidth, darkMode, measurer);
    nlohmann::json problems = nlohmann::json::array();
    for (const EditorProblem& problem : result.problems) {
        problems.push_back({{"offset", problem.offset},
                            {"length", problem.length},
                            {"line", problem.line},
                            {"column", problem.column},
                            {"message", problem.message}});
    }
    return {
        {"status", PreviewRender::statusName(result.status)},
        {"svg", std::move(result.svg)},
        {"message", std::move(result.message)},
        {"shown", std::move(result.shown)},
        {"width", result.width},
        {"height", result.height},
        {"problems", std::move(problems)},
    };
}

UserSettings readSettings(const std::string& settingsJson) {
    const nlohmann::json record = nlohmann::json::parse(settingsJson, nullptr, false);
    if (!record.is_object()) throw std::invalid_argument("impostazioni non valide");
    return UserSettings::readFrom(JsonRecord(record));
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
    return dumped(rendered(text, readSettings(settingsJson), containerWidth, darkMode, measurer()));
}

std::string NativeDrawing::firstDrawingJson(const std::string& text, double containerWidth) {
    if (text.size() > longestText) throw std::invalid_argument("testo troppo lungo");
    nlohmann::json record = {
        {"args",
         {{"text", text},
          {"settings", defaultSettingsRecord()},
          {"width", containerWidth},
          {"dark", false}}},
        {"answer", rendered(text, UserSettings(), containerWidth, false, measurer())},
    };
    return dumped(record);
}

const std::shared_ptr<TextMeasurer>& NativeDrawing::measurer() {
    if (warming_.valid()) measurer_ = warming_.get();
    return measurer_;
}

} // namespace neumora
