// What the page's drawing shares with the command-line renderer, which draws
// the same title lines and words its errors the same way. The C++ build reads
// the object below as JSON (editor/CMakeLists.txt), so it stays plain JSON:
// quoted keys, no comments, no trailing commas.
//
// titleLines, top to bottom: the setting holding the text, its size relative
// to the lyric size, the space above its baseline in an export, the style
// that marks it, and its class in the preview (style.css spaces the lines).
// titleGapBelow: the space between the last title line and the chant.
export const DRAWING_TEXTS = {
    "titleLines": [
        {"field": "supertitle", "size": 1.0, "spaceAbove": 6,
            "style": ["font-style", "italic"], "previewClass": "preview-supertitle"},
        {"field": "title", "size": 2.0, "spaceAbove": 8,
            "style": ["font-weight", "bold"], "previewClass": "preview-title"},
        {"field": "subtitle", "size": 0.9, "spaceAbove": 6,
            "style": null, "previewClass": "preview-subtitle"}
    ],
    "titleGapBelow": 10,
    "renderErrorPrefix": "Errore nel rendering del GABC: ",
    "drawingErrorPrefix": "Errore nella creazione dell'SVG: "
};
