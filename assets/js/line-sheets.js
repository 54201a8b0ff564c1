// The preview shows each staff line of the drawing in an `<svg>` element of
// its own, laid exactly over the drawing's root, which keeps the drawing's
// frame (its size, annotations, glyph definitions and style sheet). The
// browser keeps no painting of its own below an svg root: with the whole
// drawing under one root, every frame that changed any of it painted and
// layerised all of it again. Each sheet is painted on its own, so a
// keystroke repaints the lines it changed, and a drawing growing by a line
// lays out its root and the last sheet, not every line. Each is also a
// composited layer of its own, so that a frame sorts into layers only what
// the sheets it changed paint (with every line in one layer, that sorting
// cost more than the painting); a sheet whose scale changes is made anew,
// which paints its layer at the new scale.
//
// A sheet covers its line's band, from the staff of the line above to the
// staff of the line below (a line's notes and words reach towards its
// neighbours, never past them), the drawing's edges for the first and last
// lines; it clips as the root does. Sheets overlap their neighbours, so
// they let the pointer through where they paint nothing: a click reaches the
// note painted under it, whichever sheet holds it.
//
// The glyphs a line uses are referenced by id from the root's definitions,
// which the document resolves across svg roots; the style sheet's rules
// select the drawing's class, which every sheet carries.

const SVG_NS = 'http://www.w3.org/2000/svg';
// Root attributes a sheet does not copy: its own size and place.
const OWN = new Set(['width', 'height', 'viewBox', 'style', 'id']);
// Whether sheets can show the lines of `root`: its view box, if any, maps
// the drawing one to one onto its size, as the engine writes it.
export function sheetsFit(root) {
    const box = root.getAttribute('viewBox');
    if (box === null) return true;
    const [x, y, w, h] = box.trim().split(/[\s,]+/).map(Number);
    return x === 0 && y === 0 && w === Number(root.getAttribute('width')) && h === Number(root.getAttribute('height'));
}

function setAttribute(element, name, value) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

// Gives `target` the attributes of `source` but those in `skip` and the
// namespace declarations (an element made in the page needs none).
function copyAttributes(source, target, skip) {
    const copied = (name) => !skip.has(name) && !name.startsWith('xmlns');
    for (const { name } of [...target.attributes]) {
        if (copied(name) && !source.hasAttribute(name)) target.removeAttribute(name);
    }
    for (const { namespaceURI, name, value } of source.attributes) {
        if (copied(name) && target.getAttribute(name) !== value) target.setAttributeNS(namespaceURI, name, value);
    }
}

// An element's attributes, as one text.
const attributesOf = (element) => Array.from(element.attributes, ({ name, value }) => `${name}=${value}`).join(' ');

// What a sheet copies from the drawing's root and content group, as one text.
export const frameOf = (root, content) => `${attributesOf(root)}\n${attributesOf(content)}`;

// One line's sheet: svg > g (its band's shift; lets the pointer reach what
// it paints) > g (the drawing's content group's attributes) > the line.
export class LineSheet {
    #svg;
    #shift;
    #content;
    // The scale the sheet's layer was made at.
    #scale = null;
    // What it was last fitted to: the frame, scale and band.
    #fitted = [];

    constructor() {
        this.#svg = document.createElementNS(SVG_NS, 'svg');
        this.#shift = document.createElementNS(SVG_NS, 'g');
        this.#shift.setAttribute('pointer-events', 'visiblePainted');
        this.#content = document.createElementNS(SVG_NS, 'g');
        this.#shift.appendChild(this.#content);
        this.#svg.appendChild(this.#shift);
    }

    get element() {
        return this.#svg;
    }

    // Holds `line` (moved here from wherever it is).
    hold(line) {
        if (line.parentNode !== this.#content || this.#content.childNodes.length !== 1) {
            this.#content.replaceChildren(line);
        }
    }

    // Lays the sheet over `root`'s drawing at `scale`, covering the band
    // from `top` to `bottom` (drawing units); `content` is the root's
    // content group. The band starts on a whole pixel of the page, so that
    // the line is drawn where it would be at the top of a drawing.
    // `frame`, frameOf(root, content), worked out once for all sheets.
    fit(root, content, scale, top, bottom, frame = frameOf(root, content)) {
        // Most redraws change neither the frame nor a sheet's band: the
        // sheets are then left as they are, their attributes unread.
        const fitted = [frame, scale, top, bottom];
        if (fitted.every((value, i) => value === this.#fitted[i])) return;
        this.#fitted = fitted;
        if (this.#scale !== null && scale !== this.#scale) this.#renew();
        this.#scale = scale;
        const svg = this.#svg;
        copyAttributes(root, svg, OWN);
        copyAttributes(content, this.#content, new Set());
        const shift = Math.floor(top * scale);
        const from = shift / scale;
        setAttribute(svg, 'width', root.getAttribute('width') ?? '0');
        setAttribute(svg, 'height', String(Math.max(1, Math.ceil(bottom - from))));
        setAttribute(svg, 'style', 'position:absolute;left:0;top:0;pointer-events:none;will-change:transform;' +
            `transform-origin:0 0;transform:translate(0px,${shift}px) scale(${scale})`);
        setAttribute(this.#shift, 'transform', `translate(0,${-from})`);
    }

    // A new element in the sheet's place, holding its line: a layer keeps
    // the scale it was first painted at, so that a transition stays smooth,
    // and would show the line blurred after the scale changed.
    #renew() {
        const svg = document.createElementNS(SVG_NS, 'svg');
        svg.appendChild(this.#shift);
        this.#svg.replaceWith(svg);
        this.#svg = svg;
    }

    remove() {
        this.#svg.remove();
    }
}
