// The page's window onto the engine: one render call and the two text
// transforms, all synchronous.
#include "CanvasTextMeasurer.h"
#include "PreviewRender.h"
#include "TextExtraction.h"
#include "UserSettings.h"
#include "VerseGrouping.h"

#include <emscripten/bind.h>

#include <memory>

using emscripten::val;

namespace {

// The page's settings record; a field it lacks keeps its default.
neumora::UserSettings readSettings(const val& from) {
    neumora::UserSettings settings;
    auto number = [&](const char* name, double& field) {
        val value = from[name];
        if (value.isNumber()) field = value.as<double>();
    };
    auto text = [&](const char* name, std::string& field) {
        val value = from[name];
        if (value.isString()) field = value.as<std::string>();
    };
    number("scale", settings.scale);
    number("spacing", settings.spacing);
    number("dropCapScale", settings.dropCapScale);
    text("font", settings.font);
    text("textFont", settings.textFont);
    text("staffColor", settings.staffColor);
    text("rubricColor", settings.rubricColor);
    text("dropCapColor", settings.dropCapColor);
    val grouping = from["allVersesToOneLine"];
    if (grouping.isTrue() || grouping.isFalse()) settings.allVersesToOneLine = grouping.as<bool>();
    double lyricSize = settings.lyricSize;
    number("lyricSize", lyricSize);
    settings.lyricSize = static_cast<int>(lyricSize);
    return settings;
}

const char* statusName(neumora::PreviewRender::Status status) {
    using Status = neumora::PreviewRender::Status;
    switch (status) {
    case Status::drawn:
        return "drawn";
    case Status::empty:
        return "empty";
    case Status::renderError:
        return "renderError";
    case Status::drawingError:
        return "drawingError";
    }
    return "drawingError";
}

// A long UTF-8 text handed over in one piece: embind's own string conversion
// walks it a byte at a time in JavaScript, which for a drawing took a fifth
// of a render.
val decodeUtf8(const std::string& text) {
    static val decoder = val::global("TextDecoder").new_(std::string("utf-8"));
    return decoder.call<val>("decode",
                             val(emscripten::typed_memory_view(text.size(), text.data())));
}

val renderPreview(const std::string& text, const val& settings, double containerWidth,
                  bool darkMode) {
    // One measurer for the module's life: a redraw measures only the texts
    // the one before did not.
    static const auto measurer = std::make_shared<neumora::CanvasTextMeasurer>();
    measurer->startRender();
    auto result = neumora::PreviewRender::render(text, readSettings(settings), containerWidth,
                                                 darkMode, measurer);
    val out = val::object();
    out.set("status", statusName(result.status));
    out.set("svg", decodeUtf8(result.svg));
    out.set("message", result.message);
    out.set("shown", result.shown);
    out.set("width", result.width);
    out.set("height", result.height);
    val problems = val::array();
    for (const neumora::EditorProblem& problem : result.problems) {
        val item = val::object();
        item.set("offset", problem.offset);
        item.set("length", problem.length);
        item.set("line", problem.line);
        item.set("column", problem.column);
        item.set("message", problem.message);
        problems.call<void>("push", item);
    }
    out.set("problems", problems);
    return out;
}

std::string allVersesToOneLine(const std::string& gabc) {
    return neumora::VerseGrouping::allVersesToOneLine(gabc);
}

std::string extractTextFromGabc(const std::string& gabc) {
    return neumora::TextExtraction::extractTextFromGabc(gabc);
}

} // namespace

EMSCRIPTEN_BINDINGS(neumora) {
    emscripten::function("renderPreview", &renderPreview);
    emscripten::function("allVersesToOneLine", &allVersesToOneLine);
    emscripten::function("extractTextFromGabc", &extractTextFromGabc);
}
