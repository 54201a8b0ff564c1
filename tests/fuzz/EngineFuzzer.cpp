// Arbitrary text through the whole render cycle as the editor runs it: the
// header filter, the verse grouping, the reader, the layout of the score and
// its lines, the drawing, the editor's touch-ups (annotations over the
// initial, colours, bar spacing) and the writer; and through the lyric
// extraction. The reader must never fail, nothing may crash, hang or read
// outside its memory whatever the user pastes, and every drawing must be
// well-formed XML.
#include "Engine.h"
#include "PreviewRender.h"
#include "TextExtraction.h"
#include "UserSettings.h"
#include "drawing/FixedTextMeasurer.h"

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using namespace neumora;

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz finding: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The drawing must parse as XML: an unescaped text or a broken element
// would reach the page as markup.
void checkWellFormed(const std::string& svg) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    const bool parsed =
        XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    std::string error;
    if (!parsed)
        error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                std::to_string(XML_GetCurrentColumnNumber(parser));
    XML_ParserFree(parser);
    if (!parsed) finding("the drawing is not well-formed XML", error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto measurer = std::make_shared<FixedTextMeasurer>();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The input's length picks the settings, so that the text itself stays a
    // plain chant the mutations can grow: the preview's width, a narrow one
    // that breaks often, or an unbounded one that puts everything on one
    // line; stanzas grouped or not; light or dark page.
    UserSettings settings;
    const double containerWidth = size % 3 == 1 ? 170 : 800;
    // An infinite scale leaves a render width of 0: the engine's unbounded line.
    if (size % 3 == 2) settings.scale = std::numeric_limits<double>::infinity();
    settings.allVersesToOneLine = (size / 3) % 2 == 1;
    const bool darkMode = (size / 6) % 2 == 1;

    PreviewRender::Result result =
        PreviewRender::render(text, settings, containerWidth, darkMode, measurer);
    // A text with no notation at all is the one failure the render cycle
    // expects; any other is an engine contract broken by the text.
    if (result.status == PreviewRender::Status::renderError &&
        result.message != ChantDrawing::noMappingsMessage)
        finding("reading or layout failed", result.message);
    if (result.status == PreviewRender::Status::drawingError)
        finding("drawing failed", result.message);
    if (result.status == PreviewRender::Status::drawn) checkWellFormed(result.svg);

    (void)TextExtraction::extractTextFromGabc(text);
    return 0;
}
