// Pasting into the text box. The browser's own insertion of pasted text into
// a text box costs more than the text's length (measured in Chromium: 16 KB
// 84 ms, 100 KB 1.1 s, 200 KB 3.4 s, and a megabyte held the page for most
// of a minute). A long paste is therefore put in at once, as one edit that
// the render cycle sees like any other; a short one stays the browser's.

// Texts at least this long are put in by the page.
const LONG_PASTE = 8192;

// The page's insertion is not in the browser's undo history, so the page
// keeps what it replaced: Ctrl+Z right after the paste puts it back, and a
// paste over the whole text never loses it. Any other edit forgets it.
let undoable = null; // { before, start, end, after }

// Puts text in place of the selection, the cursor after it, as typing would.
function insertText(box, text) {
    const before = box.value;
    const start = box.selectionStart;
    const end = box.selectionEnd;
    box.setRangeText(text.replace(/\r\n?/g, '\n'), start, end, 'end');
    box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste', data: null }));
    undoable = { before, start, end, after: box.value };
}

function isUndoKey(event) {
    return (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey &&
        event.key.toLowerCase() === 'z';
}

function undoLongPaste(box, event) {
    if (!undoable || !isUndoKey(event)) return;
    const { before, start, end, after } = undoable;
    undoable = null;
    // The text was changed without an input event (a file opened): nothing to undo.
    if (box.value !== after) return;
    event.preventDefault();
    box.value = before;
    box.setSelectionRange(start, end);
    box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'historyUndo', data: null }));
}

export function wirePaste() {
    const box = document.getElementById('editor');
    if (!box) return;
    box.addEventListener('paste', (event) => {
        const text = event.clipboardData?.getData('text/plain') ?? '';
        if (text.length < LONG_PASTE || box.readOnly || box.disabled) return;
        event.preventDefault();
        insertText(box, text);
    });
    box.addEventListener('keydown', (event) => undoLongPaste(box, event));
    box.addEventListener('input', (event) => {
        if (event.inputType !== 'insertFromPaste' && event.inputType !== 'historyUndo') undoable = null;
    });
}
