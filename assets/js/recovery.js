// Nothing typed is lost: the text box's text, with the file it belongs to, is
// kept as the user types (in the page's local storage, or by the desktop
// program in a recovery file of the user's data folder) and offered back the
// next time the editor starts with a different text.

import { fileState, hasUnsavedEdits, onFileChange, restoreText } from './files.js';

const STORAGE_KEY = 'neumora.recovery';
// Keeping waits for a pause in the typing this long, so that copying a long
// text (some tens of milliseconds for a megabyte) falls between keystrokes
// rather than holding one up; but never longer than the delay after the
// first edit not kept, so that a crash loses at most that much typing.
const KEEP_PAUSE_MS = 300;
const KEEP_DELAY_MS = 1000;

let keepTimer = null;
// When the first edit not kept yet was made (null: all is kept).
let firstUnkept = null;
// The record written last: the same one again is not written.
let keptJson = null;
// While the offer is open, the kept text is the one on offer: typing must not
// replace it before the user has chosen.
let offerOpen = false;

function editor() {
    return document.getElementById('editor');
}

function host() {
    const candidate = window.neumoraHost;
    return candidate && typeof candidate.keepRecovery === 'function' ? candidate : null;
}

async function readKept() {
    const desktop = host();
    if (desktop) {
        const reply = await desktop.readRecovery({});
        return reply && typeof reply.json === 'string' && reply.json ? JSON.parse(reply.json) : null;
    }
    const stored = window.localStorage.getItem(STORAGE_KEY);
    return stored ? JSON.parse(stored) : null;
}

async function writeKept(json) {
    const desktop = host();
    if (desktop) await desktop.keepRecovery({ json });
    else window.localStorage.setItem(STORAGE_KEY, json);
}

// Keeps the text now.
export async function keepNow() {
    clearTimeout(keepTimer);
    keepTimer = null;
    firstUnkept = null;
    const box = editor();
    if (!box || offerOpen) return;
    // The time is when the text was last kept changed, not when it was
    // looked at again.
    const record = { text: box.value, unsaved: hasUnsavedEdits(), ...fileState() };
    const json = JSON.stringify(record);
    if (json === keptJson) return;
    try {
        await writeKept(JSON.stringify({ ...record, time: Date.now() }));
        keptJson = json;
    } catch (error) {
        // A full storage must not stop the typing; the next keystroke retries.
        console.error('Copia di sicurezza non riuscita:', error);
    }
}

function keepSoon() {
    const now = performance.now();
    firstUnkept ??= now;
    clearTimeout(keepTimer);
    keepTimer = setTimeout(keepNow, Math.max(0, Math.min(KEEP_PAUSE_MS, firstUnkept + KEEP_DELAY_MS - now)));
}

function describe(record) {
    const when = new Date(record.time);
    const date = Number.isNaN(when.getTime()) ? '' : ` del ${when.toLocaleString('it-IT')}`;
    const name = record.name ? ` («${record.name}»)` : '';
    return `È stato ritrovato un testo${name}${date} non salvato in un file.`;
}

function closeOffer() {
    offerOpen = false;
    const offer = document.getElementById('recovery-offer');
    if (offer) offer.hidden = true;
}

function offer(record) {
    const panel = document.getElementById('recovery-offer');
    const text = document.getElementById('recovery-text');
    if (!panel || !text) return;
    offerOpen = true;
    text.textContent = describe(record);
    panel.hidden = false;
    document.getElementById('recovery-restore').onclick = () => {
        closeOffer();
        restoreText(record.text, record);
        keepNow();
    };
    document.getElementById('recovery-dismiss').onclick = () => {
        closeOffer();
        keepNow();
    };
}

export async function wireRecovery() {
    const box = editor();
    if (!box) return;
    box.addEventListener('input', keepSoon);
    onFileChange(keepSoon);
    // Typed before these handlers were attached.
    if (hasUnsavedEdits()) keepSoon();
    window.addEventListener('pagehide', () => { keepNow(); });
    let record = null;
    try {
        record = await readKept();
    } catch (error) {
        console.error('Copia di sicurezza illeggibile:', error);
    }
    if (record && typeof record.text === 'string' && record.text !== box.value && record.text.trim()) {
        offer(record);
    }
}
