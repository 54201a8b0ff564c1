// Opening and saving the user's GABC file. The text box holds the text with
// "\n" line ends (a text box turns every line end into one); the file's own
// line ends and byte order mark are remembered when it is opened and put
// back when it is saved, so that an unedited line saves byte for byte.
//
// In a browser a file comes in through <input type="file" id="open-gabc">
// and is saved as a download under its own name; inside the desktop window
// the host's dialog opens it and the host writes it back in place.

import { saveFileWithPicker } from './export/save.js';

const DEFAULT_NAME = 'canto.gabc';
const PAGE_TITLE = 'Neumora - GABC Editor';

// The file the text box belongs to.
const file = {
    name: null,     // shown and saved under; null for a text never opened
    path: null,     // desktop only: where the host writes it back
    lineEnd: '\n',  // the file's line end: '\n', '\r\n' or '\r'
    bom: false,     // whether it began with a UTF-8 byte order mark
    // the text box's text as last opened or saved; at first the text the
    // page opens with (the sample hymn), which is no edit
    savedText: document.getElementById('editor')?.defaultValue ?? '',
};

const changeListeners = [];

function editor() {
    return document.getElementById('editor');
}

function messageOf(error) {
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
}

function host() {
    const candidate = window.neumoraHost;
    return candidate && typeof candidate.openGabc === 'function' ? candidate : null;
}

export function currentFileName() {
    return file.name;
}

// What the recovery keeps along with the text.
export function fileState() {
    return { name: file.name, path: file.path, lineEnd: file.lineEnd, bom: file.bom };
}

// The text of the file as last opened or saved.
export function savedText() {
    return file.savedText;
}

export function hasUnsavedEdits() {
    const box = editor();
    return box !== null && box.value !== file.savedText;
}

export function onFileChange(listener) {
    changeListeners.push(listener);
}

// Called on every keystroke: the label and the title are set only when they
// change (a new title goes to the window's program each time).
function showState() {
    const dirty = hasUnsavedEdits();
    const name = file.name ?? '';
    const label = document.getElementById('file-name');
    const labelText = name ? `${name}${dirty ? ' (modificato)' : ''}` : '';
    if (label && label.textContent !== labelText) label.textContent = labelText;
    const title = name ? `${dirty ? '• ' : ''}${name} - Neumora` : PAGE_TITLE;
    if (document.title !== title) document.title = title;
}

function notify() {
    showState();
    for (const listener of changeListeners) listener();
}

// The line end a file uses: that of its first line.
function lineEndOf(text) {
    const at = text.search(/[\r\n]/);
    if (at < 0 || text[at] === '\n') return '\n';
    return text[at + 1] === '\n' ? '\r\n' : '\r';
}

// Bytes of a file as text: UTF-8, or Windows-1252 for the older files that
// are not valid UTF-8.
export function decodeFile(bytes) {
    const view = new Uint8Array(bytes);
    const bom = view[0] === 0xef && view[1] === 0xbb && view[2] === 0xbf;
    const body = bom ? view.subarray(3) : view;
    let text;
    try {
        text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(body);
    } catch {
        text = new TextDecoder('windows-1252').decode(body);
    }
    return { text, bom, lineEnd: lineEndOf(text) };
}

// The text box's text as the file's bytes.
export function encodeFile(text, { lineEnd = '\n', bom = false } = {}) {
    const withEnds = lineEnd === '\n' ? text : text.replace(/\n/g, lineEnd);
    return new TextEncoder().encode((bom ? '\ufeff' : '') + withEnds);
}

function replaceText(text) {
    const box = editor();
    if (!box) return;
    box.value = text;
    box.setSelectionRange(0, 0);
    box.scrollTop = 0;
    // The render cycle and the recovery follow the text box's input event.
    box.dispatchEvent(new Event('input', { bubbles: true }));
}

// Puts a file's text into the text box, after asking when unsaved edits
// would be lost; resolves to whether it did. atStart: the file the desktop
// program was started on, which it may have served the page with in the
// text box already: what was typed into it since is an edit of the file.
export function openText(name, bytes, path = null, { atStart = false } = {}) {
    const decoded = decodeFile(bytes);
    const text = decoded.text.replace(/\r\n?/g, '\n');
    const inBox = atStart && editor()?.defaultValue === text;
    if (!inBox && hasUnsavedEdits() &&
        !confirm(`Il testo contiene modifiche non salvate, che andranno perse. Aprire «${name}»?`)) {
        return false;
    }
    Object.assign(file, { name, path, lineEnd: decoded.lineEnd, bom: decoded.bom, savedText: text });
    if (!inBox) replaceText(text);
    notify();
    return true;
}

// A recovered text: it is unsaved by nature.
export function restoreText(text, state = {}) {
    Object.assign(file, {
        name: state.name ?? null,
        path: state.path ?? null,
        lineEnd: state.lineEnd ?? '\n',
        bom: Boolean(state.bom),
        savedText: file.savedText,
    });
    replaceText(text);
    notify();
}

// Puts the file the host answered with into the text box; returns whether
// a file was opened.
function openReply(reply, options = {}) {
    if (!reply || !reply.opened) return false;
    const bytes = Uint8Array.from(atob(reply.base64), (c) => c.charCodeAt(0));
    return openText(reply.name, bytes, reply.path, options);
}

async function openThroughHost(desktop) {
    return openReply(await desktop.openGabc({}));
}

export async function openFile() {
    const desktop = host();
    if (desktop) {
        try {
            await openThroughHost(desktop);
        } catch (error) {
            alert(`Errore nell'apertura: ${messageOf(error)}`);
        }
        return;
    }
    document.getElementById('open-gabc')?.click();
}

async function onFileChosen(input) {
    const chosen = input.files && input.files[0];
    input.value = '';
    if (!chosen) return;
    try {
        openText(chosen.name, await chosen.arrayBuffer());
    } catch (error) {
        alert(`Errore nell'apertura di «${chosen.name}»: ${messageOf(error)}`);
    }
}

function bytesToBase64(bytes) {
    let binary = '';
    const chunk = 0x8000;
    for (let i = 0; i < bytes.length; i += chunk) {
        binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
    }
    return btoa(binary);
}

// Saves the text under its file's name: in place in the desktop program,
// as a download of that name in a browser.
export async function saveFile() {
    const box = editor();
    if (!box) return;
    const text = box.value;
    const bytes = encodeFile(text, file);
    const desktop = host();
    try {
        if (desktop && file.path) {
            await desktop.writeGabc({ path: file.path, base64: bytesToBase64(bytes) });
        } else {
            const blob = new Blob([bytes], { type: 'text/plain;charset=utf-8' });
            await saveFileWithPicker(blob, file.name ?? DEFAULT_NAME, 'File GABC', { 'text/plain': ['.gabc'] });
        }
    } catch (error) {
        alert(`Errore nel salvataggio di «${file.name ?? DEFAULT_NAME}»: ${messageOf(error)}`);
        return;
    }
    file.savedText = text;
    notify();
}

// The opening of the file the desktop program was started on, asked for
// once per page: before the editor runs (first-drawing.js, so that the first
// drawing is that file's rather than the sample's), or else once the editor
// is wired.
let startFileOpening = null;

// Opens the file the desktop program was started on, if any; resolves to
// { opened, error }: whether it was opened, and what to tell when it could
// not be (told once the editor is wired).
export function openStartFile() {
    startFileOpening ??= (async () => {
        const desktop = host();
        if (!desktop || typeof desktop.startFile !== 'function') return { opened: false, error: null };
        try {
            // Asked for from the page's head already (engine-start.js).
            const asked = window.neumoraStartFile;
            if (!asked) return { opened: openReply(await desktop.startFile({}), { atStart: true }), error: null };
            const { reply, error } = await asked;
            if (error) throw error;
            return { opened: openReply(reply, { atStart: true }), error: null };
        } catch (error) {
            return { opened: false, error };
        }
    })();
    return startFileOpening;
}

function onLink(id, action) {
    document.getElementById(id)?.addEventListener('click', (event) => {
        event.preventDefault();
        action();
    });
}

// startText: the text box's text before any typing, the unopened text's
// "saved" state.
export function wireFiles(startText) {
    const box = editor();
    file.savedText = startText ?? (box ? box.value : '');
    onLink('lnkOpenGabc', openFile);
    onLink('lnkSaveGabc', saveFile);
    const input = document.getElementById('open-gabc');
    input?.addEventListener('change', () => onFileChosen(input));
    box?.addEventListener('input', showState);
    document.addEventListener('keydown', (event) => {
        if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
        const key = event.key.toLowerCase();
        if (key === 'o') {
            event.preventDefault();
            openFile();
        } else if (key === 's') {
            event.preventDefault();
            saveFile();
        }
    });
    window.addEventListener('beforeunload', (event) => {
        if (!hasUnsavedEdits()) return;
        event.preventDefault();
        event.returnValue = '';
    });
    showState();
    openStartFile().then(({ error }) => {
        if (error) alert(`Errore nell'apertura: ${messageOf(error)}`);
    });
}
