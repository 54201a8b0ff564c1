// The staff lines of a long drawing that lie far above or below the preview's
// view are taken out of the document, an empty group of their kind holding
// each one's place. The browser then neither styles, lays out, paints nor
// composites them, on a redraw or on any frame after it (a caret's blink, a
// keystroke's echo): with every line in the document, a drawing of some
// hundred lines cost the page most of a second per frame, and even lines
// merely not displayed cost it a second per redraw that changed them. A line
// comes back as soon as a scroll brings it near the view.
//
// Where a line lies is read from its own transform (its offset in the
// drawing) and from where the preview lay when the view was last measured,
// so that deciding never makes the browser lay out the lines it is about to
// leave out. A screen's height above and below the view stays in.

const MIN_LINES = 16;
const MARGIN_SCREENS = 1;
const HIDDEN = 'data-offscreen';
// On a place holder: the source position of its line's first element.
const FIRST = 'data-first';
const SVG_NS = 'http://www.w3.org/2000/svg';
const OFFSET = /translate\(\s*[-+\d.e]+\s*[, ]\s*([-+\d.e]+)\s*\)/;

// Selects the place holders of the lines left out.
export const LEFT_OUT = `[${HIDDEN}]`;

// The culling of the preview's drawing (one per page).
let active = null;

function offsetOf(line) {
    const found = OFFSET.exec(line.getAttribute('transform') ?? '');
    return found ? Number(found[1]) : NaN;
}

function holderFor(line) {
    const holder = document.createElementNS(SVG_NS, 'g');
    holder.setAttribute('class', line.getAttribute('class') ?? '');
    holder.setAttribute(HIDDEN, '');
    const first = line.querySelector('[source-index]');
    if (first) holder.setAttribute(FIRST, first.getAttribute('source-index'));
    return holder;
}

// Where a left-out line begins in the text, or NaN.
export function firstPositionOf(holder) {
    return Number(holder.getAttribute(FIRST) ?? NaN);
}

// Puts every line of the drawing back (an export needs the whole drawing
// laid out); reapply(), the next redraw or a scroll leaves the far ones out
// again.
export function showAllLines(root) {
    if (active?.root === root) active.showAll();
}

export class LineCulling {
    #container;
    #view;
    #root = null;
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
        return this.#root;
    }

    // Reads where the preview lies; call it while the page is laid out
    // (before the drawing changes).
    measure() {
        this.#top = this.#container.getBoundingClientRect().top;
        this.#height = window.innerHeight;
    }

    // Leaves out the far lines of the drawing shown at `scale`.
    apply(root, scale) {
        this.#root = root;
        this.#scale = scale;
        const lines = this.#view.lineNodes() ?? [];
        if (lines.length < MIN_LINES || this.#top === null) {
            this.showAll();
            return;
        }
        const offsets = lines.map(offsetOf);
        const from = -this.#height * MARGIN_SCREENS;
        const to = this.#height * (1 + MARGIN_SCREENS);
        const screenY = (y) => this.#top + y * scale;
        let shown = false;
        lines.forEach((line, i) => {
            // From the line before to the line after: a line's own offset is
            // its staff, its content reaches towards both neighbours.
            const above = i > 0 ? offsets[i - 1] : -Infinity;
            const below = i + 1 < lines.length ? offsets[i + 1] : Infinity;
            const far = Number.isNaN(above) || Number.isNaN(below) ? false
                : screenY(below) < from || screenY(above) > to;
            if (far === this.#view.isLeftOut(line)) return;
            if (far) {
                this.#view.leaveOut(line, holderFor(line));
            } else {
                this.#view.bringBack(line);
                shown = true;
            }
        });
        if (shown) this.#view.renumberLines();
    }

    // Puts every line back.
    showAll() {
        let shown = false;
        for (const line of this.#view.lineNodes() ?? []) {
            if (!this.#view.isLeftOut(line)) continue;
            this.#view.bringBack(line);
            shown = true;
        }
        if (shown) this.#view.renumberLines();
    }

    // Leaves the far lines out again, where they were when last measured
    // (after an export brought them all back).
    reapply() {
        if (this.#root?.isConnected) this.apply(this.#root, this.#scale);
    }

    // Forgets the drawing (the preview shows something else).
    reset() {
        this.#root = null;
    }

    #schedule() {
        if (this.#scheduled || !this.#root) return;
        this.#scheduled = true;
        requestAnimationFrame(() => {
            this.#scheduled = false;
            if (!this.#root?.isConnected) return;
            this.measure();
            this.apply(this.#root, this.#scale);
        });
    }
}
