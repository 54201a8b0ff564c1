// Pasting into the text box. The browser's own insertion of pasted text into
// a text box costs more than the text's length (measured in Chromium: 16 KB
// 84 ms, 100 KB 1.1 s, 200 KB 3.4 s, and a megabyte held the page for most
// of a minute). A long paste is therefore put in at once, as one edit that
// the render cycle sees like any other; a short one stays the browser's.

// Texts at least this long are put in by the page.
const LONG_PASTE = 8192;

// Puts text in place of the selection, the cursor after it, as typing would.
function insertText(box, text) {
    box.setRangeText(text.replace(/\r\n?/g, '\n'), box.selectionStart, box.selectionEnd, 'end');
    box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste', data: null }));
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
}
