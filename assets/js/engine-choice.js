// Which engine draws a redraw. The worker's answer comes in a task of its
// own, after the frame that echoes the keystroke: its drawing reaches the
// screen a frame or more after the echo. A redraw short enough is therefore
// done by the engine's instance on the page's thread, within the keystroke's
// own task, and its drawing comes with the echo; a long one goes to the
// worker, so that typing never waits for it.
//
// How long a redraw takes on the page's thread is learnt from those done so
// far, per character of text, in either thread: the module is the same, but
// the worker's times are taken while the page's thread shows the keystroke
// beside it, and on a machine with few cores they run up to twice the
// page's; they count for half.

// The longest redraw done on the page's thread, in milliseconds: what a
// keystroke's echo may wait for. With each staff line painted on its own,
// the frame after a redraw costs a few milliseconds, so a redraw of this
// length and its frame still come together within about a frame of the
// keystroke (a 4 KB tract's, some 8 ms, does); through the worker the
// drawing comes a frame or two later, however short the redraw.
const QUICK_MS = 12;
// How much longer the worker's redraws take than the page's, typing.
const WORKER_SLOWER = 2;
// Below this many characters, a text costs about as much as this many (the
// drawing's frame, definitions and style sheet).
const LEAST_CHARACTERS = 400;
// How much a new time counts against those before it.
const WEIGHT = 0.5;

// Family lists whose faces were found loaded, until the page's font set
// changes: checking asks the font set every keystroke, for an answer that
// changes only when a face is added or loads.
const loadedLists = new Set();
let followingFonts = false;

function facesReady(list) {
    if (!list || !document.fonts) return true;
    if (loadedLists.has(list)) return true;
    if (!followingFonts) {
        followingFonts = true;
        const forget = () => loadedLists.clear();
        for (const event of ['loading', 'loadingdone', 'loadingerror']) document.fonts.addEventListener?.(event, forget);
    }
    try {
        const ready = document.fonts.check(`16px ${list}`);
        if (ready) loadedLists.add(list);
        return ready;
    } catch {
        return false;
    }
}

export class EngineChoice {
    // Milliseconds per character on the page's thread, null before any redraw.
    #perCharacter = null;
    #pageFailed = false;

    // Whether the page's thread should draw `text` with `settings` now: it is
    // short enough, and the faces it is measured with are loaded in the page
    // (the worker loads them itself before measuring).
    onPage(text, settings) {
        if (this.#pageFailed || this.#perCharacter === null) return false;
        if (this.#perCharacter * Math.max(text.length, LEAST_CHARACTERS) > QUICK_MS) return false;
        return facesReady(settings.textFont) && facesReady(settings.font);
    }

    // Notes how long a redraw of a text of `length` characters took, on the
    // page's thread or in the worker (`where`).
    learn(length, ms, where = 'page') {
        if (!Number.isFinite(ms) || ms < 0) return;
        const onPage = where === 'worker' ? ms / WORKER_SLOWER : ms;
        const perCharacter = onPage / Math.max(length, LEAST_CHARACTERS);
        this.#perCharacter = this.#perCharacter === null ? perCharacter
            : WEIGHT * perCharacter + (1 - WEIGHT) * this.#perCharacter;
    }

    // The page's instance failed (a fault in the module may leave it
    // unusable): the worker draws from now on.
    pageFailed() {
        this.#pageFailed = true;
    }
}
