#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace neumora {

// The editor page as the desktop program serves it with its first drawing
// already in: the drawing, made by the program while the page's process
// started, goes into the page as inert data (a JSON record in a script
// element of type application/json, which the browser never runs), followed
// by the small script that checks it and shows it in the preview as the
// page is read. The page's own engine takes over from there.
class FirstPage {
public:
    FirstPage() = delete;

    // Where the page takes the drawing: right after its preview.
    static constexpr std::string_view marker = "<!-- first drawing -->";
    // The element the record is in, and the script that shows it (its
    // asset's key), put in whole: fetched, it held the page's reading up
    // for the round trip.
    static constexpr std::string_view recordId = "neumora-first-drawing";
    static constexpr std::string_view scriptAsset = "/js/first-paint.js";

    // The text the page's text box opens with (its element's content, as
    // the browser reads it); nullopt when the page has no such text box or
    // its text holds a character reference other than the five plain ones.
    static std::optional<std::string> editorText(std::string_view html);

    // The page with this text in its text box (nullopt for a page without
    // the text box), written so that the browser reads exactly it.
    static std::optional<std::string> withEditorText(std::string_view html, std::string_view text);

    // A file's text as the page reads it into its text box: UTF-8 without
    // its byte order mark, every line end a "\n". Nullopt for bytes that are
    // not UTF-8 or hold a NUL (the page reads those its own way).
    static std::optional<std::string> fileText(std::string_view bytes);

    // The page with the record (JSON) and the script (its text) put in at
    // the marker; nullopt for a page without the marker, or a script whose
    // text could end its element early.
    static std::optional<std::string>
    withDrawing(std::string_view html, std::string_view recordJson, std::string_view script);

    // JSON text that cannot end the script element it is put in: every "<"
    // (in JSON only ever inside a string) written as \u003c.
    static std::string scriptSafe(std::string_view json);

    // The width the page lays its preview out at in a page view this many
    // pixels wide: the main column beside the 320 px settings sidebar, less
    // its padding, at most 1000 px. Nullopt for a view of 800 px or less,
    // where the sidebar goes below and the width depends on more than that.
    // A guess that misses costs only a redraw: the page compares.
    static std::optional<double> previewWidth(int viewWidth);
};

} // namespace neumora
