/*
 * Turns the text box's content into one preview result. render checks the raw text, filters the
 * header while keeping where each character came from (or groups the verses, which drops that),
 * sets up the writer's touch-ups and lets the engine draw, handing each piece to the writer as it
 * is drawn. The writer then finishes the svg and its size is read back. Problems are placed
 * whether or not drawing failed, because the reader fills `read` while the engine draws. Each
 * failure becomes a Result with its status, message and shown paragraph.
 */
#include "PreviewRender.h"

#include "ContextSetup.h"
#include "DrawingWriter.h"
#include "EditorText.h"
#include "Engine.h"
#include "HeaderFilter.h"
#include "SvgNumber.h"
#include "VerseGrouping.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "gabc/GabcChecker.h"
#include "gabc/GabcHeader.h"
#include "gabc/GabcProblems.h"

namespace neumora {

namespace {

// The root's size as the page reads it, with the page's fallbacks.
double sizeAttribute(const SvgNode& root, std::string_view name, double fallback) {
    double value = SvgNumber::read(root, name);
    // Only NaN differs from itself, so a missing or unreadable size takes the page's fallback:
    // "12px" gives 12, while no width attribute gives 714.
    return value == value ? value : fallback;
}

PreviewRender::Result failure(PreviewRender::Status status, const char* prefix,
                              const std::string& message) {
    PreviewRender::Result result;
    result.status = status;
    result.message = message;
    // prefix is a C string, so the std::string operand makes this a std::string concatenation.
    result.shown = prefix + message;
    return result;
}

// How the editor corrects the engine's drawing.
DrawingWriter::Settings touchUps(const std::string& text, const std::string& gabc,
                                 const UserSettings& settings, bool darkMode,
                                 const SourceOrigins& origins, int bodyStart, bool keepTree,
                                 const PreviewRender::Sink& sink,
                                 const PreviewRender::Sink& headSink) {
    DrawingWriter::Settings touchUps;
    touchUps.neumeColor = ContextSetup::neumeColor(darkMode);
    touchUps.staffColor = settings.staffColor;
    InitialAnnotations::Settings& initial = touchUps.initial;
    initial.annotations = HeaderFilter::annotations(gabc);
    // Without annotations, the books print the mode over the initial.
    if (initial.annotations.empty()) {
        std::string mode = HeaderFilter::modeAnnotation(text);
        if (!mode.empty()) initial.annotations.push_back(std::move(mode));
        // Small capitals are set whenever the header gave no annotations, even when no mode
        // annotation is found either.
        initial.smallCaps = true;
    }
    initial.font = settings.font;
    initial.rubricColor = settings.rubricColor;
    initial.initialColor = settings.dropCapColor;
    initial.neumeColor = touchUps.neumeColor;
    // The writer keeps only the address; render declares origins before the writer, so it outlives
    // it.
    touchUps.origins = &origins;
    touchUps.bodyStart = bodyStart;
    touchUps.keepTree = keepTree;
    touchUps.sink = sink;
    touchUps.headSink = headSink;
    return touchUps;
}

} // namespace

PreviewRender::Result PreviewRender::render(const std::string& text, const UserSettings& settings,
                                            double containerWidth, bool darkMode,
                                            std::shared_ptr<TextMeasurer> measurer, bool keepTree,
                                            const Sink& sink, const Sink& headSink) {
    Result result;
    // Whitespace-only text never reaches the engine and yields no problems.
    if (EditorText::trim(text).empty()) {
        result.status = Status::empty;
        result.shown = emptyText;
        return result;
    }
    const std::u16string boxText = toUtf16(text);
    GabcProblems checked, read;
    // The check runs on the UTF-16 box text, so its positions are already text-box offsets.
    GabcChecker::check(boxText, checked);

    SourceMap filtered = HeaderFilter::filterWithOrigins(text);
    // Grouped verses are rebuilt from their syllables: their places in the
    // text box are not followed.
    SourceOrigins origins;
    std::string gabc;
    // Grouping leaves origins empty, so originOf gives -1 everywhere and every reader problem is
    // dropped when placed.
    if (settings.allVersesToOneLine) {
        gabc = VerseGrouping::allVersesToOneLine(filtered.text());
    } else {
        origins = SourceOrigins(filtered.origins());
        gabc = filtered.takeText();
    }

    const std::u16string engineText = toUtf16(gabc);
    DrawingWriter writer(touchUps(text, gabc, settings, darkMode, origins,
                                  GabcHeader::getLength(engineText), keepTree, sink, headSink));
    ChantDrawing::Result drawing;
    // This is called only after drawing, whether it succeeded or threw, so `read` holds everything
    // the reader reported up to that point.
    const auto problems = [&] { return ProblemReport::place(boxText, checked, read, origins); };
    try {
        ChantContext ctxt(std::move(measurer));
        ContextSetup::apply(ctxt, settings, darkMode, HeaderFilter::initialSize(gabc));
        drawing = ChantDrawing::create(ctxt, engineText,
                                       ContextSetup::renderWidth(containerWidth, settings), &read,
                                       [&](ChantDrawing::Result& drawn, SvgNodePtr piece) {
                                           // Pieces reach the writer, and so the sinks, while
                                           // drawing goes on; a later throw leaves the part
                                           // already sent.
                                           writer.add(drawn, std::move(piece));
                                       });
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
        result.svg = writer.finish(drawing);
        // Sizes are read after finish, which applies the view-box step, so they match the svg that
        // was written.
        result.width = sizeAttribute(root, "width", 714);
        result.height = sizeAttribute(root, "height", 952);
        if (keepTree) result.root = std::move(drawing.root);
    } catch (const std::exception& e) {
        // A fresh Result is built, so a partly filled svg or size is discarded while the problems
        // are kept.
        Result failed = failure(Status::drawingError, drawingErrorPrefix, e.what());
        failed.problems = std::move(result.problems);
        return failed;
    }
    result.status = Status::drawn;
    return result;
}

const char* PreviewRender::statusName(Status status) {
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
    // This is reached only for a value outside the enumerators.
    return "drawingError";
}

} // namespace neumora
