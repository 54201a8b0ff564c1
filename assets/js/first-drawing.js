// The first drawing in the desktop window, made by the desktop program
// itself: it has the engine compiled in and the page's faces loaded from its
// start, so the drawing is ready as soon as the preview is laid out, while
// the page's own engine (its module, its worker, the worker's faces) is
// still on its way. Everything drawn after it is the page's engine's.
//
// The answer is what the page's engine returns, and is shown the same way:
// the drawing goes through the preview's guard against active content like
// any other.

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

    async renderPreview(text, settings, width, dark) {
        if (!this.#asked) {
            this.#asked = true;
            const asked = this.#host.firstDrawing({ text, settings, width, dark }).catch((error) => {
                console.warn('Primo disegno dal programma non disponibile:', error.message);
                return null;
            });
            // Shown once its faces are in: text in faces still loading is
            // drawn in none, and would appear a moment later.
            const [result] = await Promise.all([asked, this.#facesLoading]);
            if (result && typeof result.status === 'string') {
                this.#warm([text, settings, width, dark], result);
                return result;
            }
        }
        const engine = await (this.#warmed ?? this.#engineReady);
        return engine.renderPreview(text, settings, width, dark);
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
