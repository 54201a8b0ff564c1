// The engine's instance on the page's thread draws the first keystrokes
// after start-up several times slower than later ones: the browser runs new
// WebAssembly code unoptimised until it has run a while (and optimises it
// meanwhile, on other threads), and the instance has measured none of the
// chant's texts yet. Typed into at once, the first keystrokes' drawings took
// from one to several tenths of a second, the tenth still twice a later one.
//
// So once the instance is in, while the page is idle, it draws the chant
// shown a few times, each drawing thrown away, until its times settle. A
// redraw asked for meanwhile goes first: a warm-up drawing is never started
// while one is waiting or drawing, and each is one short task, so a
// keystroke waits at most for one of them. The text is cut to a bounded
// length, and the warm-up stays light: after each drawing it rests some
// times as long as the drawing took, and it gives up where drawing is slow
// anyway (a browser whose engine draws a short piece slowly never draws on
// the page's thread while the user types; the worker does) or once it has
// drawn for long enough in all.

// At most this many warm-up drawings, and at least this many.
const MOST = 30;
const LEAST = 10;
// The first drawings teach nothing (they compile and measure).
const UNTAUGHT = 2;
// Settled: this many drawings in a row within this much of the quickest.
const STEADY = 3;
const WITHIN = 1.25;
// The longest text drawn, in characters (cut at a line's end).
const LONGEST = 3000;
// The pause between two, so that the browser's optimising can go on beside
// them on a machine with few cores.
const PAUSE_MS = 30;
// How long to wait while there is nothing to draw.
const WAIT_MS = 1000;
// The first drawing's text, where the engine's pace is probed first.
const PROBE_LENGTH = 400;

// A warm-up drawing's text: `text`, cut at a line's end to at most `longest`
// characters.
export function warmUpText(text, longest = LONGEST) {
    if (text.length <= longest) return text;
    const end = text.lastIndexOf('\n', longest);
    return text.slice(0, end > 0 ? end : longest);
}

export class EngineWarmUp {
    #engine;
    #input;
    #busy;
    #learn;
    #probe;
    #longestMs;
    #budgetMs;
    #rest;
    #times = [];
    #started = false;
    #done = false;

    // `engine()` is the instance on the page's thread (null when there is
    // none); `input()` the arguments of its renderPreview for the chant shown
    // (null when nothing is to be drawn); `busy()` whether a redraw is waiting
    // or drawing.
    // `learn(length, ms)` is told how long each drawing took, once past the
    // first few: the page's thread then knows its own pace before the first
    // keystroke.
    // `probe`: the first drawing is of the chant's first few lines, and the
    // warm-up ends there when it took longer than `longestMs`, as it does
    // when a drawing after the first two does; `budgetMs`: it ends once its
    // drawings took that long in all; `rest`: after each drawing it waits
    // that many times as long as the drawing took.
    constructor({ engine, input, busy, learn = () => {}, probe = false, longestMs = Infinity, budgetMs = Infinity, rest = 1 }) {
        this.#engine = engine;
        this.#input = input;
        this.#busy = busy;
        this.#learn = learn;
        this.#probe = probe;
        this.#longestMs = longestMs;
        this.#budgetMs = budgetMs;
        this.#rest = rest;
    }

    // Begins warming up (once).
    start() {
        if (this.#started) return;
        this.#started = true;
        this.#next();
    }

    // How many warm-up drawings were made.
    get count() {
        return this.#times.length;
    }

    #next(pause = PAUSE_MS) {
        if (this.#done) return;
        const idle = (action) => {
            if (typeof requestIdleCallback === 'function') requestIdleCallback(action, { timeout: 1000 });
            else setTimeout(action, 0);
        };
        setTimeout(() => idle(() => this.#draw()), pause);
    }

    #draw() {
        const engine = this.#engine();
        if (!engine) {
            this.#done = true;
            return;
        }
        // Nothing drawn yet (an empty text box): later.
        const input = this.#input();
        if (!input) {
            this.#next(WAIT_MS);
            return;
        }
        if (this.#busy()) {
            this.#next();
            return;
        }
        const [whole, ...rest] = input;
        const probing = this.#probe && this.#times.length === 0;
        const text = warmUpText(whole, probing ? PROBE_LENGTH : LONGEST);
        const start = performance.now();
        try {
            engine.renderPreview(text, ...rest);
        } catch {
            // A text the engine fails on warms nothing; the redraws will tell.
            this.#done = true;
            return;
        }
        const end = performance.now();
        const took = end - start;
        performance.measure('neumora:warm-up', { start, end });
        this.#times.push(took);
        if (this.#times.length > UNTAUGHT) this.#learn(text.length, took);
        const slow = took > this.#longestMs && (probing || this.#times.length > UNTAUGHT);
        this.#done = slow || this.#settled();
        this.#next(Math.max(PAUSE_MS, this.#rest * took));
    }

    #settled() {
        const times = this.#times;
        if (times.length >= MOST) return true;
        if (times.reduce((sum, time) => sum + time, 0) >= this.#budgetMs) return true;
        if (times.length < LEAST) return false;
        const quickest = Math.min(...times);
        return times.slice(-STEADY).every((time) => time <= quickest * WITHIN);
    }
}
