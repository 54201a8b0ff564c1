// The first drawing in the desktop window, made by the desktop program
// itself: it has the engine compiled in and the page's faces loaded from its
// start, so the drawing is ready as soon as the preview is laid out, while
// the page's own engine (its module, its worker, the worker's faces) is
// still on its way. Everything drawn after it is the page's engine's.
//
// The program is asked as soon as the page has been read (askEarly, from
// first-ask.js, the first of the page's modules to run): its answer comes
// back while the rest of the editor's modules are run, instead of after.
// What it draws is what the page opens on: the file the program was started
// on, else the sample hymn. The sample's drawing the program serves with the
// page itself, shown as the page is read (first-paint.js): it is taken from
// there instead of being asked for.
//
// The answer is what the page's engine returns, and is shown the same way:
// the drawing goes through the preview's guard against active content like
// any other.

import { placeStartText } from './sample.js';
import { userSettings, isDarkMode } from './settings.js';
import { chantFont, loadCurrentFaces } from './fonts.js';
import { openStartFile, savedText } from './files.js';

// The program's answer asked for before the editor started: a promise of
// the render cycle's arguments it was asked with and of the answer.
let early = null;

function desktopHost() {
    const host = window.neumoraHost;
    return host && typeof host.firstDrawing === 'function' ? host : null;
}

// The program draws one text per page: null when it cannot (a failure is
// the page's engine's to report, as it draws instead). Never rejects, so
// that the start-up waiting on it always goes on.
function ask(host, [text, settings, width, dark]) {
    performance.mark('neumora:first-asked');
    return new Promise((resolve) => resolve(host.firstDrawing({ text, settings, width, dark }))).catch((error) => {
        console.warn('Primo disegno dal programma non disponibile:', error.message);
        return null;
    });
}

// The drawing the program served with the page (first-paint.js) fits the
// render cycle's arguments: the same text, width and scheme, and settings
// that agree on every field the drawing was made with (the record of it
// holds every field the engine reads; the titles are the page's own).
function servedFits(served, [text, settings, width, dark]) {
    return served.text === text && served.width === width && served.dark === dark &&
        Object.entries(served.settings).every(([field, value]) => settings[field] === value);
}

function sameArgs([text, settings, width, dark], [otherText, otherSettings, otherWidth, otherDark]) {
    return text === otherText && width === otherWidth && dark === otherDark &&
        JSON.stringify(settings) === JSON.stringify(otherSettings);
}

// In the desktop window, opens the file the program was started on (else
// puts the sample into the text box) and asks the program for its drawing,
// with the arguments the render cycle will give for it: the text box's
// text, the settings record with the drawing's text family, the preview's
// width and the colour scheme. Elsewhere does nothing.
export function askEarly() {
    const host = desktopHost();
    const container = document.getElementById('chant-preview');
    const editor = document.getElementById('editor');
    if (early || !host || !container || !editor) return;
    early = openStartFile().then(({ opened }) => {
        // The file's text, whatever was typed into it since it was put in.
        const text = opened ? placeStartText(savedText()) : placeStartText();
        const args = [text, { ...userSettings, textFont: chantFont() }, container.clientWidth, isDarkMode()];
        // Served with the page: shown already, and the program is not asked
        // again (it draws one drawing per page).
        const served = window.neumoraServedDrawing;
        if (served && servedFits(served.args, args)) return { args, answer: Promise.resolve(served.answer) };
        return { args, answer: ask(host, args) };
    });
    // The answer is shown in them; they load while the editor starts.
    loadCurrentFaces();
}

// The text the editor opens on, once it is in the text box: the one asked
// for early, else the sample, placed now. Null for a page without a text
// box.
export function textAtStart() {
    return early ? early.then(({ args }) => args[0]) : Promise.resolve(placeStartText());
}

export class FirstDrawingEngine {
    #host;
    #engineReady;
    #facesLoading;
    #asked = false;
    // The page's engine once its own first render (module compiled, faces
    // loaded in the worker) is behind it.
    #warmed = null;
    #redraw;
    // Whether the page's engine drew the first text as the program did:
    // null until it has.
    #matched = null;
    // The text of the program's drawing, once given to be shown.
    #programText = null;

    // host: the desktop program's side of the channel; engineReady: the
    // page's engine; facesLoading: the faces the drawing is shown in;
    // redraw: asks for a redraw of the preview.
    constructor(host, engineReady, facesLoading, redraw) {
        this.#host = host;
        this.#engineReady = engineReady;
        this.#facesLoading = facesLoading;
        this.#redraw = redraw;
    }

    get matched() {
        return this.#matched;
    }

    get programText() {
        return this.#programText;
    }

    async renderPreview(text, settings, width, dark) {
        if (!this.#asked) {
            this.#asked = true;
            const args = [text, settings, width, dark];
            // Shown once its faces are in: text in faces still loading is
            // drawn in none, and would appear a moment later.
            const [result] = await Promise.all([this.#programAnswer(args), this.#facesLoading]);
            if (result && typeof result.status === 'string') {
                this.#programText = text;
                this.#warm(args, result);
                return result;
            }
        }
        const engine = await (this.#warmed ?? this.#engineReady);
        return engine.renderPreview(text, settings, width, dark);
    }

    // The program's drawing for these arguments: the one asked for early
    // when it was asked for the same (the user may have typed meanwhile, or
    // the preview changed width: a drawing of anything else is never shown,
    // and the program draws only once, so the page's engine draws instead).
    #programAnswer(args) {
        if (!early) return ask(this.#host, args);
        return early.then((asked) => (sameArgs(asked.args, args) ? asked.answer : null));
    }

    // The page's engine draws the same once, unseen, as soon as it can: its
    // first render is slow, and the next keystroke should not wait for it
    // (nor should the render cycle learn its time as that of a redraw).
    // Where the page measures its faces otherwise than the program, its
    // drawing replaces the program's.
    #warm(args, first) {
        this.#warmed = this.#engineReady.then(async (engine) => {
            try {
                const own = await engine.renderPreview(...args);
                this.#matched = own.status === first.status && own.svg === first.svg;
                if (!this.#matched) this.#redraw();
            } catch {
                // The next redraw reports it.
            }
            return engine;
        });
    }
}
