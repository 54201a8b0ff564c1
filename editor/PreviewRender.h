#pragma once

#include "DrawingTexts.h"
#include "ProblemReport.h"
#include "UserSettings.h"
#include "drawing/SvgNode.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace neumora {

class TextMeasurer;

// One render of the preview, from the text box's content to the serialised
// drawing, with everything the editor corrects on the engine's drawing. The
// page shows the result: the drawing, or a paragraph with the message.
class PreviewRender {
public:
    PreviewRender() = delete;

    enum class Status {
        drawn,        // svg holds the drawing
        empty,        // nothing to render: the grey placeholder
        renderError,  // reading or laying out failed
        drawingError, // drawing or correcting the drawing failed
    };

    // The status's name as the page reads it ("drawn", "empty",
    // "renderError", "drawingError").
    static const char* statusName(Status status);

    struct Result {
        Status status = Status::empty;
        std::string svg;     // UTF-8 XML text of the root svg element (empty with a sink)
        std::string message; // the failure's own message
        std::string shown;   // the paragraph the page shows instead of a drawing
        double width = 0;    // the root's width and height, after the view-box step
        double height = 0;
        // What could not be read as written, in the text box's own positions;
        // listed whatever the status (the drawing shows what could be read).
        std::vector<EditorProblem> problems;
        // The drawing svg was written from, for other devices; only when
        // asked for (keepTree), as a long chant's tree is far larger than
        // its text.
        std::unique_ptr<SvgNode> root;
    };

    // Receives the drawing's text as it is written, in order; a caller that
    // writes it out so never holds all of it. It may already have received
    // a part when the render then fails. The text before the staff lines
    // (the svg element's start, the glyph definitions, the titles) depends
    // on all of them: it goes to a second sink once they are written, and
    // the caller puts it before the rest.
    using Sink = std::function<void(std::string_view)>;

    static constexpr const char* emptyText = "Inserisci notazione GABC per vedere l'anteprima.";
    static constexpr const char* renderErrorPrefix = drawing_texts::renderErrorPrefix;
    static constexpr const char* drawingErrorPrefix = drawing_texts::drawingErrorPrefix;

    // text: the text box's content, UTF-8. Every source-index in the drawing
    // is a UTF-16 offset into it (elements whose place in it is unknown, as
    // when verses are grouped, carry none). containerWidth: the preview
    // container's laid-out width, 0 when it has none. A null measurer takes
    // the engine's default one.
    static Result render(const std::string& text, const UserSettings& settings,
                         double containerWidth, bool darkMode,
                         std::shared_ptr<TextMeasurer> measurer = nullptr, bool keepTree = false,
                         const Sink& sink = nullptr, const Sink& headSink = nullptr);
};

} // namespace neumora
