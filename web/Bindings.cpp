// The page's window onto the engine: the render call (its drawing as text,
// or as bytes cut into lines for a worker) and the two text transforms,
// all synchronous.
#include "CanvasTextMeasurer.h"
#include "DrawingLines.h"
#include "PreviewRender.h"
#include "TextExtraction.h"
#include "UserSettings.h"
#include "VerseGrouping.h"

#include <emscripten/bind.h>

#include <memory>
#include <vector>

using emscripten::val;

namespace {

// The page's settings record, read by UserSettings::readFrom; a field it
// lacks keeps its default.
class PageRecord {
public:
    explicit PageRecord(const val& record) : record_(record) {}

    void number(const char* name, double& field) const {
        val value = record_[name];
        if (value.isNumber()) field = value.as<double>();
    }
    void text(const char* name, std::string& field) const {
        val value = record_[name];
        if (value.isString()) field = value.as<std::string>();
    }
    void flag(const char* name, bool& field) const {
        val value = record_[name];
        if (value.isTrue() || value.isFalse()) field = value.as<bool>();
    }

private:
    const val& record_;
};

neumora::UserSettings readSettings(const val& from) {
    return neumora::UserSettings::readFrom(PageRecord(from));
}

// A long UTF-8 text handed over in one piece: embind's own string conversion
// walks it a byte at a time in JavaScript, which for a drawing took a fifth
// of a render.
val decodeUtf8(const std::string& text) {
    static val decoder = val::global("TextDecoder").new_(std::string("utf-8"));
    return decoder.call<val>("decode",
                             val(emscripten::typed_memory_view(text.size(), text.data())));
}

// A list of numbers as its own Float64Array.
val float64Array(const std::vector<double>& numbers) {
    return val::global("Float64Array")
        .new_(val(emscripten::typed_memory_view(numbers.size(), numbers.data())));
}

neumora::PreviewRender::Result render(const std::string& text, const val& settings,
                                      double containerWidth, bool darkMode) {
    // One measurer for the module's life: a redraw measures only the texts
    // the one before did not.
    static const auto measurer = std::make_shared<neumora::CanvasTextMeasurer>();
    measurer->startRender();
    return neumora::PreviewRender::render(text, readSettings(settings), containerWidth, darkMode,
                                          measurer);
}

// The result's fields but the drawing.
val resultObject(const neumora::PreviewRender::Result& result) {
    val out = val::object();
    out.set("status", neumora::PreviewRender::statusName(result.status));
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

val renderPreview(const std::string& text, const val& settings, double containerWidth,
                  bool darkMode) {
    const auto result = render(text, settings, containerWidth, darkMode);
    val out = resultObject(result);
    out.set("svg", decodeUtf8(result.svg));
    return out;
}

// The same render with its drawing as UTF-8 bytes (svgBytes, a Uint8Array
// of its own) and where its staff lines lie in them (lines: bounds, offsets
// and firsts, as Float64Arrays; null when the drawing is not made of
// lines): what a worker hands the page. A long text's drawing is tens of
// megabytes; it is never made a string here.
val renderPreviewPacked(const std::string& text, const val& settings, double containerWidth,
                        bool darkMode) {
    const auto result = render(text, settings, containerWidth, darkMode);
    val out = resultObject(result);
    const std::string& svg = result.svg;
    out.set("svgBytes", val::global("Uint8Array")
                            .new_(val(emscripten::typed_memory_view(
                                svg.size(), reinterpret_cast<const unsigned char*>(svg.data())))));
    val lines = val::null();
    if (const auto cut = neumora::DrawingLines::cut(svg)) {
        lines = val::object();
        lines.set("bounds", float64Array(cut->bounds()));
        lines.set("offsets", float64Array(cut->offsets()));
        lines.set("firsts", float64Array(cut->firsts()));
    }
    out.set("lines", lines);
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
    emscripten::function("renderPreviewPacked", &renderPreviewPacked);
    emscripten::function("allVersesToOneLine", &allVersesToOneLine);
    emscripten::function("extractTextFromGabc", &extractTextFromGabc);
}
