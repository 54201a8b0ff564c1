// The hymn the text box holds when the editor opens: the text box's own
// content in the page (transcriber.html), there from the moment the page is
// read, so that the box is never empty while the editor starts. (The
// desktop program started on a file serves the page with that file's text
// there instead.)
export const SAMPLE_GABC = document.getElementById('editor')?.defaultValue ?? '';

let startText = null;

// The text the editor opens on, once per page, whichever start-up script
// gets there first: the text given (a file opened at start, put into the
// box now) or the hymn, in the box already. Returns the text placed (the
// box's text before any typing), or null for a page without a text box.
// Whatever the user typed into the hymn meanwhile stays: it is an edit.
export function placeStartText(text = SAMPLE_GABC) {
    const editor = document.getElementById('editor');
    if (!editor) return null;
    if (startText === null) {
        startText = text;
        if (text !== editor.defaultValue && editor.value !== text) editor.value = text;
    }
    return startText;
}
