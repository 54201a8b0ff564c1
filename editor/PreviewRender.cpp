#include "PreviewRender.h"

#include "ColorCorrection.h"
#include "ContextSetup.h"
#include "DoubleBarSpacing.h"
#include "EditorText.h"
#include "Engine.h"
#include "HeaderFilter.h"
#include "InitialAnnotations.h"
#include "SvgNumber.h"
#include "VerseGrouping.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/SvgWriter.h"
#include "gabc/GabcChecker.h"
#include "gabc/GabcHeader.h"
#include "gabc/GabcProblems.h"

#include <charconv>

namespace neumora {

namespace {

// The root's size as the page reads it, with the page's fallbacks.
double sizeAttribute(const SvgNode& root, std::string_view name, double fallback) {
    double value = SvgNumber::read(root, name);
    return value == value ? value : fallback;
}

PreviewRender::Result failure(PreviewRender::Status status, const char* prefix,
                              const std::string& message) {
    PreviewRender::Result result;
    result.status = status;
    result.message = message;
    result.shown = prefix + message;
    return result;
}

// The engine's drawing, corrected the way the editor shows it.
void touchUp(SvgNode& root, const ChantDrawing::Result& drawing, const std::string& text,
             const std::string& gabc, const UserSettings& settings, bool darkMode) {
    const std::string neumeColor = ContextSetup::neumeColor(darkMode);
    DoubleBarSpacing::adjustDoubleBarSpacing(root);
    ColorCorrection::forceStaffLineColors(root, settings.staffColor, neumeColor);
    InitialAnnotations::Settings initial;
    initial.annotations = HeaderFilter::annotations(gabc);
    // Without annotations, the books print the mode over the initial.
    if (initial.annotations.empty()) {
        std::string mode = HeaderFilter::modeAnnotation(text);
        if (!mode.empty()) initial.annotations.push_back(std::move(mode));
        initial.smallCaps = true;
    }
    initial.font = settings.font;
    initial.rubricColor = settings.rubricColor;
    initial.initialColor = settings.dropCapColor;
    initial.neumeColor = neumeColor;
    initial.initialWidth = drawing.initialWidth;
    initial.initialSize = drawing.initialSize;
    InitialAnnotations::apply(root, initial);
}

int readIndex(const std::string& value) {
    int position = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), position);
    return error == std::errc() && end == value.data() + value.size() ? position : -1;
}

// The engine counts positions from the start of the body of the text it
// read (a text's spans from the start of their text); the page needs them in
// its text box. parentIndex: the enclosing text's position as the engine
// wrote it, -1 outside a text.
void placeSourceIndices(SvgNode& node, const SourceOrigins& origins, int bodyStart,
                        int parentIndex = -1) {
    int ownIndex = -1;
    if (const std::string* value = node.getAttribute("source-index")) {
        ownIndex = readIndex(*value);
        int position = ownIndex;
        if (node.name == "tspan")
            position = parentIndex < 0 || ownIndex < 0 ? -1 : parentIndex + ownIndex;
        const int origin = position < 0 ? -1 : origins.originOf(bodyStart + position);
        if (origin < 0)
            node.removeAttribute("source-index");
        else
            node.setAttribute("source-index", std::to_string(origin));
    }
    const int childParent = node.name == "text" ? ownIndex : parentIndex;
    for (auto& child : node.children)
        placeSourceIndices(*child, origins, bodyStart, childParent);
}

} // namespace

PreviewRender::Result PreviewRender::render(const std::string& text, const UserSettings& settings,
                                            double containerWidth, bool darkMode,
                                            std::shared_ptr<TextMeasurer> measurer) {
    Result result;
    if (EditorText::trim(text).empty()) {
        result.status = Status::empty;
        result.shown = emptyText;
        return result;
    }
    const std::u16string boxText = toUtf16(text);
    GabcProblems checked, read;
    GabcChecker::check(boxText, checked);

    SourceMap filtered = HeaderFilter::filterWithOrigins(text);
    // Grouped verses are rebuilt from their syllables: their places in the
    // text box are not followed.
    SourceOrigins origins;
    std::string gabc;
    if (settings.allVersesToOneLine) {
        gabc = VerseGrouping::allVersesToOneLine(filtered.text());
    } else {
        origins = SourceOrigins(filtered.origins());
        gabc = filtered.takeText();
    }

    const std::u16string engineText = toUtf16(gabc);
    ChantDrawing::Result drawing;
    const auto problems = [&] { return ProblemReport::place(boxText, checked, read, origins); };
    try {
        ChantContext ctxt(std::move(measurer));
        ContextSetup::apply(ctxt, settings, darkMode, HeaderFilter::initialSize(gabc));
        drawing = ChantDrawing::create(ctxt, engineText,
                                       ContextSetup::renderWidth(containerWidth, settings), &read);
    } catch (const DrawingError& e) {
        result = failure(Status::drawingError, drawingErrorPrefix, e.what());
        result.problems = problems();
        return result;
    } catch (const std::exception& e) {
        result = failure(Status::renderError, renderErrorPrefix, e.what());
        result.problems = problems();
        return result;
    }
    result.problems = problems();

    try {
        SvgNode& root = *drawing.root;
        touchUp(root, drawing, text, gabc, settings, darkMode);
        placeSourceIndices(root, origins, GabcHeader::getLength(engineText));
        result.width = sizeAttribute(root, "width", 714);
        result.height = sizeAttribute(root, "height", 952);
        result.svg = SvgWriter::serialize(root);
        result.root = std::move(drawing.root);
    } catch (const std::exception& e) {
        Result failed = failure(Status::drawingError, drawingErrorPrefix, e.what());
        failed.problems = std::move(result.problems);
        return failed;
    }
    result.status = Status::drawn;
    return result;
}

} // namespace neumora
