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
// keystroke waits at most for one of them. Only a chant short enough to be
// drawn on the page's thread is used, cut to a bounded length.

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

// A warm-up drawing's text: `text`, cut at a line's end to at most LONGEST
// characters.
export function warmUpText(text) {
    if (text.length <= LONGEST) return text;
    const end = text.lastIndexOf('\n', LONGEST);
    return text.slice(0, end > 0 ? end : LONGEST);
}

export class EngineWarmUp {
    #engine;
    #input;
    #busy;
    #learn;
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
    constructor({ engine, input, busy, learn = () => {} }) {
        this.#engine = engine;
        this.#input = input;
        this.#busy = busy;
        this.#learn = learn;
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
        const text = warmUpText(whole);
        const start = performance.now();
        try {
            engine.renderPreview(text, ...rest);
        } catch {
            // A text the engine fails on warms nothing; the redraws will tell.
            this.#done = true;
            return;
        }
        const end = performance.now();
        performance.measure('neumora:warm-up', { start, end });
        this.#times.push(end - start);
        if (this.#times.length > UNTAUGHT) this.#learn(text.length, end - start);
        this.#done = this.#settled();
        this.#next();
    }

    #settled() {
        const times = this.#times;
        if (times.length >= MOST) return true;
        if (times.length < LEAST) return false;
        const quickest = Math.min(...times);
        return times.slice(-STEADY).every((time) => time <= quickest * WITHIN);
    }
}
