// The staff lines of a long drawing that lie far above or below the preview's
// view are kept out of the document, as the engine's text, and parsed only
// once a scroll brings them near the view. The browser then neither parses,
// styles, lays out, paints nor composites them, on a redraw or on any frame
// after it (a caret's blink, a keystroke's echo): with every line in the
// document, a drawing of some hundred lines cost the page most of a second
// per frame, and a pasted megabyte of chant a minute before its first
// drawing.
//
// Where a line lies is read from its own transform (its offset in the
// drawing) and from where the preview lay when the view was last measured,
// so that deciding never makes the browser lay out the lines it is about to
// leave out. A screen's height above and below the view stays in, parsed
// ahead of the scroll that shows it.

const MIN_LINES = 16;
const MARGIN_SCREENS = 1;

// The culling of the preview's drawing (one per page).
let active = null;

// Puts every line of the drawing back (an export needs the whole drawing
// laid out); reapply(), the next redraw or a scroll leaves the far ones out
// again.
export function showAllLines(root) {
    if (root && active?.root === root) active.showAll();
}

// Where each line kept out of the document begins in the text.
export function farLineStarts() {
    return active?.farLineStarts() ?? [];
}

// The source position an element of the shown drawing was drawn from (its
// line may not carry its new numbers yet).
export function sourceIndexOf(element) {
    return active ? active.sourceIndexOf(element) : Number(element.getAttribute('source-index'));
}

// Calls visit(element, position) for every element of the shown drawing
// drawn from the text, with its source position; false when no drawing is
// shown by lines.
export function sourceElements(visit) {
    return active?.sourceElements(visit) ?? false;
}

export class LineCulling {
    #container;
    #view;
    #scale = 1;
    // Where the preview's top was on the screen, and the screen's height.
    #top = null;
    #height = 0;
    #scheduled = false;

    // `view` is the DrawingView of the drawing shown.
    constructor(container, view) {
        this.#container = container;
        this.#view = view;
        active = this;
        const follow = () => this.#schedule();
        // Scrolling anywhere (the page, or the column around the preview).
        document.addEventListener('scroll', follow, { capture: true, passive: true });
        window.addEventListener('resize', follow);
    }

    get root() {
        return this.#view.root;
    }

    farLineStarts() {
        return this.#view.farLineStarts();
    }

    sourceIndexOf(element) {
        return this.#view.sourceIndexOf(element);
    }

    sourceElements(visit) {
        return this.#view.root?.isConnected ? this.#view.sourceElements(visit) : false;
    }

    // Reads where the preview lies, for a drawing shown at `scale`; call it
    // while the page is laid out (before the drawing changes).
    measure(scale = this.#scale) {
        this.#scale = scale;
        this.#top = this.#container.getBoundingClientRect().top;
        this.#height = window.innerHeight;
    }

    // Which of the lines at `offsets` (drawing units, top to bottom) lie far
    // from the view; null when every line stays in.
    farLines(offsets) {
        if (offsets.length < MIN_LINES || this.#top === null) return null;
        const from = -this.#height * MARGIN_SCREENS;
        const to = this.#height * (1 + MARGIN_SCREENS);
        const screenY = (y) => this.#top + y * this.#scale;
        return offsets.map((_, i) => {
            // From the line before to the line after: a line's own offset is
            // its staff, its content reaches towards both neighbours.
            const above = i > 0 ? offsets[i - 1] : -Infinity;
            const below = i + 1 < offsets.length ? offsets[i + 1] : Infinity;
            if (Number.isNaN(above) || Number.isNaN(below)) return false;
            return screenY(below) < from || screenY(above) > to;
        });
    }

    // Puts every line back.
    showAll() {
        this.#view.join();
    }

    // Leaves the far lines out again, where they were when last measured
    // (after an export brought them all back).
    reapply() {
        if (this.root?.isConnected) this.#view.split();
    }

    #schedule() {
        if (this.#scheduled || !this.root) return;
        this.#scheduled = true;
        requestAnimationFrame(() => {
            this.#scheduled = false;
            if (!this.root?.isConnected) return;
            this.measure();
            try {
                this.#view.place();
            } catch (error) {
                // Lines the engine wrote badly: the next redraw tells it.
                console.error('Errore creazione SVG:', error.message);
            }
        });
    }
}
