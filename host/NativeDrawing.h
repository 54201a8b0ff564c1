#pragma once

#include <future>
#include <memory>
#include <string>

namespace neumora {

class TextMeasurer;

// The editor page's first drawing, made by the desktop program itself with
// the engine compiled in and the page's own faces (the same drawing the
// page's engine makes, byte for byte, when the faces measure alike). The
// page's window has it as soon as its preview is laid out, without waiting
// for its own engine's module, its worker and the worker's faces; the
// page's engine draws everything after it.
//
// The faces are loaded, and the engine's first render done, on a thread of
// their own as soon as the object exists, while the window and the page's
// process start.
class NativeDrawing {
public:
    // Longer texts are left to the page: a render on the window's thread
    // must stay short.
    static constexpr std::size_t longestText = 64 * 1024;

    NativeDrawing();
    ~NativeDrawing();
    NativeDrawing(const NativeDrawing&) = delete;
    NativeDrawing& operator=(const NativeDrawing&) = delete;

    // The page's render cycle's answer for its text box's text (UTF-8), its
    // settings record as JSON, the preview's width and the colour scheme, as
    // the JSON object the page's engine returns: status, svg, message,
    // shown, width, height, problems. Throws std::invalid_argument for a
    // text longer than longestText or settings that are not a JSON object.
    std::string renderJson(const std::string& text, const std::string& settingsJson,
                           double containerWidth, bool darkMode);

    // The page's first drawing of `text` with the settings every session
    // starts from, at this width, in the light colour scheme, as a record
    // the page can check before showing it: { "args": { "text", "settings",
    // "width", "dark" }, "answer": what renderJson answers }. The settings
    // hold every field the drawing reads, under the page's names. Throws
    // as renderJson does.
    std::string firstDrawingJson(const std::string& text, double containerWidth);

private:
    // The faces, once loaded.
    const std::shared_ptr<TextMeasurer>& measurer();

    std::future<std::shared_ptr<TextMeasurer>> warming_;
    std::shared_ptr<TextMeasurer> measurer_;
};

} // namespace neumora
