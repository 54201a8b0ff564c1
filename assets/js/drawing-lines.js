// A drawing's SVG text cut into its frame and its staff lines, as the engine
// writes it: the root's tag and what comes before the first line (the
// annotations, the content group with the glyph definitions), then each line
// as a group `<g class="chantLine" transform="translate(0,y)" ...>`, one
// after the other up to the end of the content group.
//
// A long text's drawing is tens of megabytes: the worker sends it as bytes
// with where each line lies, cut by the engine itself (renderPreviewPacked)
// as splitLines cuts a text, so that the page reads only the frame and the
// lines near the view (PackedDrawing), never the whole text on its own
// thread.

const LINE_START = '<g class="chantLine"';
const CONTENT_END = '</g></svg>';
const OFFSET = /^<g\b[^>]*?\stransform="translate\(\s*[-+\d.e]+\s*[, ]\s*([-+\d.e]+)\s*\)"/;
const FIRST_INDEX = /\ssource-index="(\d+)"/;

// A line's offset in the drawing, read from its text's own tag (NaN when
// it has none).
export function offsetOfLine(text) {
    const found = OFFSET.exec(text);
    return found ? Number(found[1]) : NaN;
}

// The first source position a line's text holds (NaN when none).
export function firstIndexOf(text) {
    const found = FIRST_INDEX.exec(text);
    return found ? Number(found[1]) : NaN;
}

// The text from `first` to `end` cut before each `start` in it: whole
// groups written one after the other.
export function piecesOf(text, start, first, end) {
    const pieces = [];
    for (let at = first; at < end;) {
        const next = text.indexOf(start, at + start.length);
        const stop = next < 0 || next > end ? end : next;
        pieces.push(text.slice(at, stop));
        at = stop;
    }
    return pieces;
}

// The drawing's text cut into its frame (the text with the lines taken out),
// its root's tag and its lines, or null when it is not made that way.
export function splitLines(svgText) {
    const first = svgText.indexOf(LINE_START);
    if (first < 0 || !svgText.endsWith(CONTENT_END)) return null;
    const lines = piecesOf(svgText, LINE_START, first, svgText.length - CONTENT_END.length);
    return { frame: svgText.slice(0, first) + CONTENT_END, rootTag: svgText.slice(0, svgText.indexOf('>') + 1), lines };
}

// On the page: a drawing sent as UTF-8 bytes with the byte where each part
// ends (`bounds`: the head before the first line, each line, the end), each
// line's offset and first source position, read a part at a time.
export class PackedDrawing {
    #bytes;
    #bounds;
    #offsets;
    #firsts;
    #decoder;

    constructor(bytes, { bounds, offsets, firsts }, decoder) {
        this.#bytes = bytes;
        this.#bounds = bounds;
        this.#offsets = offsets;
        this.#firsts = firsts;
        this.#decoder = decoder;
    }

    // The whole text.
    text() {
        return this.#decoder.decode(this.#bytes);
    }

    // As splitLines() cuts it, with no line read yet (nulls): `textAt(i)`
    // reads line i; offsets and first positions come with it.
    split() {
        const head = this.#part(0);
        const lines = new Array(this.#offsets.length).fill(null);
        return {
            frame: head + CONTENT_END,
            rootTag: head.slice(0, head.indexOf('>') + 1),
            lines,
            offsets: Array.from(this.#offsets),
            firsts: Array.from(this.#firsts),
            load: (i) => this.#part(i + 1),
            textAt: (i) => (lines[i] ??= this.#part(i + 1)),
        };
    }

    #part(i) {
        return this.#decoder.decode(this.#bytes.subarray(i > 0 ? this.#bounds[i - 1] : 0, this.#bounds[i]));
    }
}

// splitLines() of a text, in the shape PackedDrawing.split() gives.
export function splitText(svgText) {
    const split = splitLines(svgText);
    if (!split) return null;
    const { lines } = split;
    return { ...split, offsets: lines.map(offsetOfLine), firsts: null, load: null, textAt: (i) => lines[i] };
}
