// The staff lines of a long drawing that lie far above or below the preview's
// view are not displayed. The browser then neither lays out, paints nor
// composites them, on a redraw or on any frame after it (a caret's blink, a
// keystroke's echo): with every line displayed, a drawing of some hundred
// lines cost the page most of a second per frame. A line comes back as soon
// as a scroll brings it near the view.
//
// Where a line lies is read from its own transform (its offset in the
// drawing) and from where the preview lay when the view was last measured,
// so that deciding never makes the browser lay out the lines it is about to
// leave out. A screen's height above and below the view stays displayed.

const MIN_LINES = 16;
const MARGIN_SCREENS = 1;
const HIDDEN = 'data-offscreen';
const OFFSET = /translate\(\s*[-+\d.e]+\s*[, ]\s*([-+\d.e]+)\s*\)/;

const isLine = (node) => node.nodeType === Node.ELEMENT_NODE && node.localName === 'g' &&
    node.getAttribute('class') === 'chantLine';

function linesOf(root) {
    const content = root?.lastElementChild;
    return content ? [...content.children].filter(isLine) : [];
}

function offsetOf(line) {
    const found = OFFSET.exec(line.getAttribute('transform') ?? '');
    return found ? Number(found[1]) : NaN;
}

// Called whenever lines left out may have come back, so that what brings
// them up to date (their numbers: drawing-view.js) can do so.
let linesShown = () => {};

export function whenLinesShown(action) {
    linesShown = action;
}

// Selects the lines left out of the view.
export const LEFT_OUT = `[${HIDDEN}]`;

// Whether a line is left out of the view.
export function isLeftOut(line) {
    return line.hasAttribute(HIDDEN);
}

// Shows every line of the drawing again (an export needs the whole drawing
// laid out); reapply(), the next redraw or a scroll leaves the far ones out
// again.
export function showAllLines(root) {
    for (const line of root.querySelectorAll(`[${HIDDEN}]`)) line.removeAttribute(HIDDEN);
    linesShown();
}

export class LineCulling {
    #container;
    #root = null;
    #scale = 1;
    // Where the preview's top was on the screen, and the screen's height.
    #top = null;
    #height = 0;
    #scheduled = false;

    constructor(container) {
        this.#container = container;
        const follow = () => this.#schedule();
        // Scrolling anywhere (the page, or the column around the preview).
        document.addEventListener('scroll', follow, { capture: true, passive: true });
        window.addEventListener('resize', follow);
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
        const lines = linesOf(root);
        if (lines.length < MIN_LINES || this.#top === null) {
            showAllLines(root);
            return;
        }
        const offsets = lines.map(offsetOf);
        let shown = false;
        const from = -this.#height * MARGIN_SCREENS;
        const to = this.#height * (1 + MARGIN_SCREENS);
        const screenY = (y) => this.#top + y * scale;
        lines.forEach((line, i) => {
            // From the line before to the line after: a line's own offset is
            // its staff, its content reaches towards both neighbours.
            const above = i > 0 ? offsets[i - 1] : -Infinity;
            const below = i + 1 < lines.length ? offsets[i + 1] : Infinity;
            const far = Number.isNaN(above) || Number.isNaN(below) ? false
                : screenY(below) < from || screenY(above) > to;
            if (far !== line.hasAttribute(HIDDEN)) {
                if (far) {
                    line.setAttribute(HIDDEN, '');
                } else {
                    line.removeAttribute(HIDDEN);
                    shown = true;
                }
            }
        });
        if (shown) linesShown();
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
