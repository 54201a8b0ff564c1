#include "PreviewRender.h"

#include "Engine.h"
#include "ColorCorrection.h"
#include "ContextSetup.h"
#include "DoubleBarSpacing.h"
#include "EditorText.h"
#include "HeaderFilter.h"
#include "InitialAnnotations.h"
#include "SvgNumber.h"
#include "VerseGrouping.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/SvgWriter.h"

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
void touchUp(SvgNode& root, const ChantDrawing::Result& drawing, const std::string& gabc,
             const UserSettings& settings, bool darkMode) {
    const std::string neumeColor = ContextSetup::neumeColor(darkMode);
    DoubleBarSpacing::adjustDoubleBarSpacing(root);
    ColorCorrection::forceStaffLineColors(root, settings.staffColor, neumeColor);
    InitialAnnotations::Settings initial;
    initial.annotations = HeaderFilter::annotations(gabc);
    initial.font = settings.font;
    initial.rubricColor = settings.rubricColor;
    initial.initialColor = settings.dropCapColor;
    initial.neumeColor = neumeColor;
    initial.initialWidth = drawing.initialWidth;
    initial.initialSize = drawing.initialSize;
    InitialAnnotations::apply(root, initial);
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
    std::string gabc = HeaderFilter::filter(text);
    if (settings.allVersesToOneLine) gabc = VerseGrouping::allVersesToOneLine(gabc);

    ChantDrawing::Result drawing;
    try {
        ChantContext ctxt(std::move(measurer));
        ContextSetup::apply(ctxt, settings, darkMode, HeaderFilter::initialSize(gabc));
        drawing = ChantDrawing::create(ctxt, toUtf16(gabc),
                                       ContextSetup::renderWidth(containerWidth, settings));
    } catch (const DrawingError& e) {
        return failure(Status::drawingError, drawingErrorPrefix, e.what());
    } catch (const std::exception& e) {
        return failure(Status::renderError, renderErrorPrefix, e.what());
    }

    try {
        SvgNode& root = *drawing.root;
        touchUp(root, drawing, gabc, settings, darkMode);
        result.width = sizeAttribute(root, "width", 714);
        result.height = sizeAttribute(root, "height", 952);
        result.svg = SvgWriter::serialize(root);
    } catch (const std::exception& e) {
        return failure(Status::drawingError, drawingErrorPrefix, e.what());
    }
    result.status = Status::drawn;
    return result;
}

} // namespace neumora
