// The drawing shown in the preview, kept in the document across redraws.
//
// The engine writes each staff line as its own group, `<g class="chantLine"
// ...>`, one after the other at the end of the drawing's content group, and
// each notation of a line as a group of its own, `<g class="
// ChantNotationElement ..." transform="translate(x,0)">`, after the line's
// staff lines. A keystroke changes one line, or the lines from the edit on,
// where the syllables flow from one line into the next: the lines whose SVG
// text is unchanged keep their elements (the browser neither parses, styles
// nor lays them out again), and a changed line is made of its new staff
// lines and the notations it had before, wherever they stood, moved to their
// new places. Only the notations not shown before are parsed, swept for
// active content and put in. Whatever is not a line (the root, the glyph
// definitions, annotations) is the drawing's frame, parsed again only when
// more than the root's size has changed.
//
// In the preview each line is shown on a sheet of its own (line-sheets.js)
// and the lines far from the view are kept as text, parsed only once they
// come near it (line-culling.js); join() puts them all back in the root, as
// the engine wrote the drawing, for an export.

import { placeInOrder, lastBefore } from './node-order.js';
import { LineSheet, sheetsFit, frameOf } from './line-sheets.js';
import { splitText, firstIndexOf, piecesOf } from './drawing-lines.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const NOTATION_START = '<g class="ChantNotationElement';
const GROUP_END = '</g>';

// What could run script in a parsed drawing: event attributes, elements that
// run or embed content, and javascript: links. The engine escapes every text
// it writes, so this only guards against a fault elsewhere turning user text
// into markup; one XPath query keeps the guard cheap.
const ACTIVE_CONTENT =
    "//@*[starts-with(translate(local-name(), 'ON', 'on'), 'on')]" +
    " | //*[local-name()='script' or local-name()='foreignObject' or local-name()='iframe']" +
    " | //@*[local-name()='href' and starts-with(translate(normalize-space(.)," +
    " 'JAVSCRIPT', 'javscript'), 'javascript:')]";

// Text in which none of that can hide: no whitespace before "on" (an event
// attribute, also one a document type would add), no element of those names,
// no "javascript", no entity or character reference (which could spell one),
// no declaration. The engine's drawings are made of such text, so the sweep
// mostly has nothing to look at; any text that fails this check is swept.
const MAYBE_ACTIVE = /\son|<([\w.-]+:)?(script|foreignobject|iframe)|javascript|&|<!/i;

// Removes that content from a parsed document before it joins the page.
export function stripActiveContent(doc) {
    const found = doc.evaluate(ACTIVE_CONTENT, doc, null, XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
    for (let i = 0; i < found.snapshotLength; i += 1) {
        const node = found.snapshotItem(i);
        if (node.nodeType === Node.ATTRIBUTE_NODE) node.ownerElement?.removeAttributeNode(node);
        else node.remove();
    }
}

// Parses SVG text into a swept document whose root is an svg element.
function parseSvg(svgText) {
    const doc = new DOMParser().parseFromString(svgText, 'image/svg+xml');
    const parseError = doc.getElementsByTagName('parsererror')[0];
    if (parseError) {
        // Browsers wrap the parser's own message in explanatory text; keep
        // only the message where it has an element of its own.
        const detail = parseError.querySelector('div') || parseError;
        throw new Error(detail.textContent.trim());
    }
    const root = doc.documentElement;
    if (root.namespaceURI !== SVG_NS || root.localName !== 'svg') {
        throw new Error('la radice del disegno non è un elemento svg');
    }
    if (MAYBE_ACTIVE.test(svgText)) stripActiveContent(doc);
    return doc;
}

// Parses pieces of a drawing, whole elements one after the other, in the
// scope of the namespaces its root tag declares; their elements, swept, or
// null when the text is not well formed. They are parsed into a root kept
// for the purpose: a document made anew for each redraw cost more than
// parsing the few pieces a keystroke changes.
const NAMESPACE_DECLARATION = /\sxmlns(?::[\w.-]+)?="[^"]*"/g;
let pieceRoot = { declarations: null, root: null };

function parsePieces(rootTag, text) {
    const declarations = (rootTag.match(NAMESPACE_DECLARATION) ?? []).join('');
    if (pieceRoot.declarations !== declarations) {
        pieceRoot = { declarations, root: parseSvg(`<svg${declarations}/>`).documentElement };
    }
    const { root } = pieceRoot;
    try {
        root.innerHTML = text;
    } catch {
        root.replaceChildren();
        return null;
    }
    if (MAYBE_ACTIVE.test(text)) stripActiveContent(root.ownerDocument);
    const elements = [...root.children];
    root.replaceChildren();
    return elements;
}

// A line's text cut into its head (its own tag, staff and ledger lines,
// braces, the initial) and its notations, each one whole group; null when
// it holds no notation.
function splitNotations(lineText) {
    const first = lineText.indexOf(NOTATION_START);
    if (first < 0 || !lineText.endsWith(GROUP_END)) return null;
    const notations = piecesOf(lineText, NOTATION_START, first, lineText.length - GROUP_END.length);
    return { head: lineText.slice(0, first), notations };
}

const isLine = (node) => node.nodeType === Node.ELEMENT_NODE && node.localName === 'g' &&
    node.getAttribute('class') === 'chantLine';
const isNotation = (node) => node.nodeType === Node.ELEMENT_NODE && node.localName === 'g' &&
    (node.getAttribute('class') ?? '').startsWith('ChantNotationElement');

// Gives `target` the attributes of `source`, leaving those in `keep` alone.
function copyAttributes(source, target, keep) {
    for (const { name } of [...target.attributes]) {
        if (!keep.has(name) && !source.hasAttribute(name)) target.removeAttribute(name);
    }
    for (const { namespaceURI, name, value } of source.attributes) {
        if (target.getAttribute(name) !== value) target.setAttributeNS(namespaceURI, name, value);
    }
}

// Attributes that number things from the text's start (source positions,
// element and note numbers): an edit before a line changes these in it and
// nothing else.
// Only inside a tag: a lyric's text may spell such an attribute too.
const NUMBERED = /\s(source-index|element-index|id)="([^"]*)"(?<=<[^<>]*)/g;

const shapeOf = (text) => text.replace(NUMBERED, ' $1=""');

// Whether two lines' texts differ at most in the values of their numbered
// attributes and in their own place (the transform of their own tag), read
// side by side: a keystroke compares the lines after it with those shown,
// each some kilobytes, and making the shapes of both cost more than the
// rest of that comparison. A line taller or shorter than before moves those
// after it down or up, and nothing else.
const NUMBERED_NAMES = ['source-index', 'element-index', 'id'];
const OWN_PLACE = 'transform';
const EQUALS = 61;
const isSpace = (code) => code === 32 || code === 9 || code === 10 || code === 13;

function sameShape(a, b) {
    const ownTagEnd = a.indexOf('>');
    let i = 0;
    let j = 0;
    for (;;) {
        while (i < a.length && j < b.length && a.charCodeAt(i) === b.charCodeAt(j)) {
            i += 1;
            j += 1;
        }
        if (i === a.length && j === b.length) return true;
        // Alike so far: a difference inside the value of a numbered attribute
        // (a quote and an equals sign before it, the attribute's name before
        // those, all inside a tag) skips the rest of that value in both. The
        // texts are alike from the value's start, which is past the last
        // value skipped.
        const start = a.lastIndexOf('"', i - 1) + 1;
        if (start < 2 || a.charCodeAt(start - 2) !== EQUALS) return false;
        const named = (name) => a.startsWith(name, start - 2 - name.length) && isSpace(a.charCodeAt(start - 3 - name.length));
        if (!(NUMBERED_NAMES.some(named) || (start < ownTagEnd && named(OWN_PLACE)))) return false;
        if (a.lastIndexOf('<', start) < a.lastIndexOf('>', start)) return false;
        const end = a.indexOf('"', start);
        const endB = b.indexOf('"', j - (i - start));
        if (end < 0 || endB < 0) return false;
        i = end + 1;
        j = endB + 1;
    }
}

// A notation's place on its line: the transform of its own tag. A notation
// that only moved (the line was spread differently, it went to the next
// line) has the same shape with another place.
const PLACE = /^(<g\b[^>]*?\stransform=")([^"]*)"/;
const placeOf = (text) => PLACE.exec(text)?.[2] ?? null;
const placeless = (text) => text.replace(PLACE, '$1"');
const notationShape = (text) => shapeOf(placeless(text));
const withPlace = (text, place) => text.replace(PLACE, (_, start) => `${start}${place}"`);

function moveTo(node, place) {
    if (place === null) node.removeAttribute('transform');
    else if (node.getAttribute('transform') !== place) node.setAttribute('transform', place);
}

// The start tags that carry numbers, in the order of their elements.
const NUMBERED_TAG = /<[A-Za-z][^>]*\s(?:source-index|element-index|id)="[^>]*>/g;
const NUMBERED_SELECTOR = '[source-index], [element-index], [id]';

// Gives a shown line or notation the numbers of its new text, whose shape is
// the same; false when the elements do not carry them as the text does.
function renumber(node, text) {
    const tags = text.match(NUMBERED_TAG) ?? [];
    const elements = [...node.querySelectorAll(NUMBERED_SELECTOR)];
    if (node.matches(NUMBERED_SELECTOR)) elements.unshift(node);
    if (elements.length !== tags.length) return false;
    for (let i = 0; i < tags.length; i += 1) {
        const element = elements[i];
        for (const [, name, value] of tags[i].matchAll(NUMBERED)) {
            const shown = element.getAttribute(name);
            if (shown === null) return false;
            if (shown !== value) element.setAttribute(name, value);
        }
    }
    return true;
}

// The source positions held inside a line's text (its own tag apart).
const SOURCE_INDEX = /\ssource-index="(\d+)"/g;
const innerIndexes = (text) => Array.from(text.slice(text.indexOf('>') + 1).matchAll(SOURCE_INDEX), (found) => Number(found[1]));

// A shown line's elements drawn from the text, in order, with the source
// positions they carry; gathered once while they stay as they are.
const indexedOf = (line) => (line.indexed ??= Array.from(line.node.querySelectorAll('[source-index]'),
    (element) => [element, Number(element.getAttribute('source-index'))]));

// The source positions of a line that keeps its elements' numbers as they
// were, from its text, in the order of its elements (null should they not
// pair up).
function positionsOf(line) {
    if (line.positions === undefined) {
        const positions = innerIndexes(line.text);
        line.positions = positions.length === indexedOf(line).length ? positions : null;
    }
    return line.positions;
}

// Gives a line's own element the numbers of its own tag in `text`.
function renumberOwnTag(node, text) {
    const tag = text.slice(0, text.indexOf('>') + 1);
    for (const [, name, value] of tag.matchAll(NUMBERED)) {
        if (node.getAttribute(name) !== value) node.setAttribute(name, value);
    }
}

function listMap(entries, keyOf) {
    const map = new Map();
    for (const entry of entries) {
        const key = keyOf(entry);
        if (!map.has(key)) map.set(key, []);
        map.get(key).push(entry);
    }
    return map;
}

export class DrawingView {
    #root = null;
    #rootTag = null;
    #frame = null;
    // The shown lines in order: their SVG text, their element and its head
    // and notations ({ text, node } each; null when the line was not cut
    // up), the sheet showing it. A line far from the view has no element:
    // it is kept as text until it comes near (a long text's first drawing
    // parses the lines in view, not the whole drawing).
    #lines = [];
    // Which lines are far from the view, given their offsets (null: none);
    // null when the lines stay in the root.
    #far;
    // Whether the shown drawing's lines are on sheets (line-sheets.js), and
    // the box they are laid in, the root's own, at the shown scale.
    #onSheets = false;
    // Whether the lines are held in the root (join()) until split() shows
    // them on sheets again: an export in progress works on the root, and a
    // redraw meanwhile must not take them out of it.
    #joined = false;
    #host = null;
    #scale = 1;
    // A line on a sheet whose text only moved in the text box (an edit
    // before it), or that holds notations moved from other lines, keeps its
    // elements' numbers as they were: rewriting them all on every keystroke
    // cost more than the rest of a redraw. Its record keeps the text its
    // elements were made from (`numbered`) beside its new text, of the same
    // shape: the source positions in the new text, in order, are those of
    // its elements, in order (`positions`). The elements take their new
    // numbers once something needs them (an export, the line going away).
    // Here such a line's element maps to its record.
    #unnumbered = new WeakMap();

    // `far`, when given, shows the lines on sheets of their own in the box
    // set by showIn() and keeps those it names far as text (line-culling.js).
    constructor({ far = null } = {}) {
        this.#far = far;
    }

    // Forgets the shown drawing (the preview shows something else).
    reset() {
        for (const line of this.#lines) line.sheet?.remove();
        this.#root = null;
        this.#rootTag = null;
        this.#frame = null;
        this.#lines = [];
        this.#onSheets = false;
        this.#joined = false;
    }

    // The root of the shown drawing (null when it is not made of lines).
    get root() {
        return this.#root;
    }

    // Lays the line sheets in `host`, after the root, at `scale`.
    showIn(host, scale) {
        this.#host = host;
        this.#scale = scale;
    }

    // The source position `element` of the shown drawing was drawn from.
    sourceIndexOf(element) {
        const index = Number(element.getAttribute('source-index'));
        const node = element.closest('g.chantLine');
        const line = node && node !== element ? this.#unnumbered.get(node) : undefined;
        if (!line) return index;
        const at = indexedOf(line).findIndex(([shown]) => shown === element);
        const positions = positionsOf(line);
        return at >= 0 && positions ? positions[at] : index;
    }

    // Calls visit(element, position) for every element of the shown drawing
    // drawn from the text, with the source position it was drawn from; false
    // when the drawing is not shown by lines. A line's elements are gathered
    // once while they stay as they are: the cursor's outline asks after
    // every redraw, and a keystroke changes a line or a few.
    sourceElements(visit) {
        if (!this.#root) return false;
        const onSheets = this.#onSheets && !this.#joined;
        for (const element of this.#root.querySelectorAll('[source-index]')) {
            visit(element, Number(element.getAttribute('source-index')));
        }
        if (!onSheets) return true;
        for (const line of this.#lines) {
            if (!line.node) continue;
            const indexed = indexedOf(line);
            const positions = line.numbered === undefined ? null : positionsOf(line);
            for (let i = 0; i < indexed.length; i += 1) visit(indexed[i][0], positions ? positions[i] : indexed[i][1]);
        }
        return true;
    }

    // Where each line kept as text begins in the text box (the first source
    // position it holds): it has no elements to point at.
    farLineStarts() {
        return this.#lines.filter((line) => !line.node).map((line) => (line.first ??= firstIndexOf(textOf(line))))
            .filter((index) => Number.isInteger(index));
    }

    // Makes the shown drawing that of `source`, its SVG text or the
    // PackedDrawing of it; returns its root element, the one shown before
    // whenever there was one. `keep` names root attributes the page sets
    // itself. Throws when the text is no drawing.
    update(source, keep = new Set()) {
        const packed = typeof source !== 'string';
        const split = packed ? source.split() : splitText(source);
        const whole = () => (packed ? source.text() : source);
        if (split && this.#root) {
            const root = this.#patch(split, keep);
            if (root) return root;
        }
        return this.#replace(whole, split);
    }

    // Puts the lines near the view on their sheets, parsing those kept as
    // text, and keeps the far ones as text again. `far` as worked out for
    // the lines' offsets, when the caller has it.
    place(far = undefined) {
        if (!this.#onSheets || !this.#host) return;
        if (this.#joined) {
            this.#joinLines();
            return;
        }
        const lines = this.#lines;
        const offsets = lines.map((line) => line.offset);
        const farOnes = far === undefined ? this.#far(offsets) : far;
        this.#build(lines.filter((line, i) => !farOnes?.[i] && !line.node));
        const root = this.#root;
        const content = root.lastElementChild;
        const stated = Number(root.getAttribute('height'));
        const height = stated > 0 ? stated : offsets.reduce((most, y) => (y > most ? y : most), 0) + 1000;
        const edge = (i, otherwise) => (i >= 0 && i < lines.length && Number.isFinite(offsets[i]) ? offsets[i] : otherwise);
        const sheets = [];
        const frame = frameOf(root, content);
        lines.forEach((line, i) => {
            if (farOnes?.[i]) {
                if (!line.node && !line.sheet) return;
                line.sheet?.remove();
                line.node?.remove();
                Object.assign(line, { node: null, head: null, notations: null, sheet: null, numbered: undefined, positions: undefined, indexed: undefined });
                return;
            }
            line.sheet ??= new LineSheet();
            line.sheet.hold(line.node);
            line.sheet.fit(root, content, this.#scale, edge(i - 1, 0), edge(i + 1, height), frame);
            sheets.push(line.sheet.element);
        });
        placeInOrder(this.#host, sheets, root.parentNode === this.#host ? root : null);
    }

    // Puts every line in the root, as the engine wrote the drawing (an
    // export works on it whole), and keeps them there until split().
    join() {
        if (!this.#onSheets) return;
        this.#joined = true;
        this.#joinLines();
    }

    // Shows the lines on sheets again after join().
    split() {
        this.#joined = false;
        this.place();
    }

    // Every line parsed and in the root's content group, in order, with its
    // numbers, and no sheet.
    #joinLines() {
        this.#build(this.#lines.filter((line) => !line.node));
        for (const line of this.#lines) this.#renumbered(line);
        const content = this.#root.lastElementChild;
        for (const line of this.#lines) {
            line.sheet?.remove();
            line.sheet = null;
        }
        placeInOrder(content, this.#lines.map(({ node }) => node), lastBefore(content, isLine));
    }

    // Parses the lines kept as text in `lines`, in one go.
    #build(lines) {
        if (lines.length === 0) return;
        const parsed = parseSvg(this.#rootTag + lines.map(textOf).join('') + '</svg>').documentElement;
        const fresh = [...parsed.children];
        if (fresh.length !== lines.length || !fresh.every(isLine)) {
            throw new Error('le righe del disegno non sono fatte come previsto');
        }
        lines.forEach((line, i) => {
            const node = document.adoptNode(fresh[i]);
            Object.assign(line, { node, indexed: undefined, ...partsOf(line.text, node) });
        });
    }

    // Gives the elements of a line whose numbers were left as they were the
    // numbers of its text.
    #renumbered(line) {
        if (line.numbered === undefined) return;
        if (line.node && !renumber(line.node, line.text)) {
            throw new Error('le righe del disegno non sono fatte come previsto');
        }
        if (line.node) this.#unnumbered.delete(line.node);
        Object.assign(line, { numbered: undefined, positions: undefined, indexed: undefined });
    }

    // Makes the record of a line that kept its numbers that of the text its
    // elements were made from, as they are (a line going away: its
    // notations are taken by their texts, and renumbered if need be).
    #asNumbered(line) {
        if (line.numbered === undefined) return;
        const split = line.notations && splitNotations(line.numbered);
        if (!split || split.notations.length !== line.notations.length) {
            this.#renumbered(line);
            return;
        }
        this.#unnumbered.delete(line.node);
        Object.assign(line, {
            text: line.numbered,
            head: split.head,
            notations: line.notations.map((notation, i) => ({ ...notation, text: split.notations[i] })),
            numbered: undefined,
            positions: undefined,
        });
    }

    // A shown line of the same shape as `text` made that of `text`: its
    // element's own numbers and place (a line above grew or shrank) at once,
    // those inside it when needed (`lazily`), else all at once. Null when
    // its elements do not carry the numbers as the text does.
    #moveNumbers(line, text, lazily) {
        const place = placeOf(text);
        const moved = place !== placeOf(line.text);
        if (lazily) {
            renumberOwnTag(line.node, text);
            if (moved) moveTo(line.node, place);
            const carried = line.numbered ?? line.text;
            const numbered = moved ? withPlace(carried, place) : carried;
            // Back to the numbers its elements carry (an edit undone).
            if (numbered === text) return { numbered: undefined, positions: undefined };
            return { numbered, positions: undefined };
        }
        if (!renumber(line.node, text)) return null;
        if (moved) moveTo(line.node, place);
        return { numbered: undefined, positions: undefined, indexed: undefined };
    }

    // For each new line near the view, the shown line of the same text, or
    // of the same shape renumbered (the lines after an edit), else null.
    #reusedLines(lines, far) {
        const shown = this.#lines;
        const used = new Set();
        // The shown line nearest to place i that `fits` the new line's text:
        // a line is mostly where it was, or a place or two away.
        const take = (i, fits) => {
            for (let d = 0; d < shown.length + i; d += 1) {
                for (const k of d === 0 ? [i] : [i - d, i + d]) {
                    const line = shown[k];
                    if (line?.node && !used.has(line) && fits(line)) {
                        used.add(line);
                        return line;
                    }
                }
            }
            return null;
        };
        const reused = lines.map((text, i) => (far?.[i] ? null : take(i, (line) => line.text === text)));
        if (reused.every((line, i) => line || far?.[i])) return reused;
        lines.forEach((text, i) => {
            if (reused[i] || far?.[i]) return;
            const line = take(i, (shownLine) => sameShape(shownLine.text, text));
            if (!line) return;
            const numbers = this.#moveNumbers(line, text, this.#onSheets && !this.#joined);
            if (numbers) {
                reused[i] = { ...line, text, offset: undefined, first: undefined, ...numbers, ...renumbered(line.notations, text) };
            } else {
                used.delete(line);
            }
        });
        return reused;
    }

    // A new root for the whole text. On sheets, only the frame is parsed
    // here, and the lines near the view by place().
    #replace(whole, split) {
        this.reset();
        if (split && this.#far && this.#host) {
            const root = document.adoptNode(parseSvg(split.frame).documentElement);
            const content = root.lastElementChild;
            if (content?.localName === 'g' && sheetsFit(root)) {
                this.#root = root;
                this.#rootTag = split.rootTag;
                this.#frame = split.frame;
                this.#lines = split.lines.map((_, i) => lineAsText(split, i));
                this.#onSheets = true;
                try {
                    this.place();
                    return root;
                } catch {
                    // The lines are not shaped as expected: the whole text
                    // is parsed below, and tells what is wrong with it.
                    this.reset();
                }
            }
        }
        const root = document.adoptNode(parseSvg(whole()).documentElement);
        const content = root.lastElementChild;
        const lines = content ? [...content.children].filter(isLine) : [];
        if (split && lines.length === split.lines.length) {
            this.#root = root;
            this.#rootTag = split.rootTag;
            this.#frame = split.frame;
            this.#lines = lines.map((node, i) => {
                const text = split.textAt(i);
                return { text, node, sheet: null, offset: split.offsets[i], ...partsOf(text, node) };
            });
        }
        return root;
    }

    // The elements of the lines not shown before: each made of its new head
    // and its notations, those shown before (on lines that are going) moved
    // here, the others parsed with the heads in one go; the lines far from
    // the view are kept as text. Null when the parsed text is not shaped as
    // the engine writes it.
    #builtLines(lines, reused, rootTag, far) {
        const staying = new Set(reused.filter(Boolean).map((line) => line.node));
        // The notations of lines going away are matched by their texts: those
        // of a line that kept its numbers are the texts it was made from.
        for (const line of this.#lines) if (line.node && !staying.has(line.node)) this.#asNumbered(line);
        const pool = listMap(
            this.#lines.filter((line) => line.node && !staying.has(line.node))
                .flatMap((line) => (line.notations ?? []).map((notation) => {
                    // Worked out once per notation shown, not once per redraw.
                    notation.shape ??= notationShape(notation.text);
                    return { ...notation, owner: line };
                })),
            (notation) => notation.shape);
        const plans = [];
        const pieces = [];
        const hosts = new Set();
        lines.forEach((text, i) => {
            if (reused[i]) return;
            if (far?.[i]) {
                plans.push({ i, text, far: true });
                return;
            }
            const split = splitNotations(text);
            if (!split) {
                plans.push({ i, text, whole: pieces.push(text) - 1 });
                return;
            }
            const plan = { i, text, headText: split.head, notations: [] };
            for (const notationText of split.notations) {
                const shape = notationShape(notationText);
                const old = pool.get(shape)?.shift();
                const place = placeOf(notationText);
                if (old && place !== null && placeOf(old.text) !== null) {
                    moveTo(old.node, place);
                    // The text its element now is: its numbers, the new place.
                    const carried = withPlace(old.text, place);
                    plan.notations.push({ text: notationText, shape, node: old.node, owner: old.owner, carried });
                } else if (old && (placeless(old.text) === placeless(notationText) || renumber(old.node, notationText))) {
                    moveTo(old.node, place);
                    plan.notations.push({ text: notationText, shape, node: old.node, owner: old.owner });
                } else {
                    plan.notations.push({ text: notationText, shape, piece: pieces.push(notationText) - 1 });
                }
            }
            plan.numbers = this.#numbersOfBuilt(plan, text, pieces);
            // A new line is put in the element of a line going away that held
            // some of its notations (on that line's sheet), so that these stay
            // where they are in the document; of a head drawn as that line's
            // (its staff lines), only the line's own tag is parsed.
            plan.host = plan.notations.find(({ owner }) => owner && owner.head !== null && !hosts.has(owner))?.owner ?? null;
            if (plan.host) hosts.add(plan.host);
            plan.sameHead = plan.host !== null && innerOf(plan.host.head) === innerOf(split.head);
            const headPiece = plan.sameHead ? split.head.slice(0, split.head.indexOf('>') + 1) : split.head;
            plan.head = pieces.push(headPiece + GROUP_END) - 1;
            plans.push(plan);
        });
        if (plans.length === 0) return [];

        // All new pieces in one parse, with the namespaces the drawing's own
        // root tag declares.
        let fresh = [];
        if (pieces.length > 0) {
            // Pieces cut where the text is not made as expected: the whole
            // text is parsed instead, and tells what is wrong with it.
            fresh = parsePieces(rootTag, pieces.join(''));
            if (fresh?.length !== pieces.length) return null;
        }
        const built = [];
        for (const plan of plans) {
            if (plan.far) {
                built.push({ i: plan.i, line: { far: true } });
                continue;
            }
            if (plan.whole !== undefined) {
                const node = fresh[plan.whole];
                if (!isLine(node)) return null;
                built.push({ i: plan.i, line: { text: plan.text, node: document.adoptNode(node), head: null, notations: null, sheet: null } });
                continue;
            }
            const head = fresh[plan.head];
            if (!isLine(head) || [...head.children].some(isNotation)) return null;
            const notations = [];
            for (const notation of plan.notations) {
                const node = notation.node ?? fresh[notation.piece];
                if (!isNotation(node)) return null;
                notations.push({ ...notation, node });
            }
            built.push({ i: plan.i, line: { text: plan.text, head: plan.headText, headNode: head, notations, numbers: plan.numbers, host: plan.host, sameHead: plan.sameHead } });
        }
        // Only now, when nothing can fail any more, are shown notations taken
        // from their lines.
        return built.map(({ i, line }) => {
            if (!line.headNode) return { i, line };
            const { host } = line;
            const notations = line.notations.map(({ text, shape, node }) => ({
                text, shape, node: node.ownerDocument === document ? node : document.adoptNode(node),
            }));
            const nodes = notations.map(({ node }) => node);
            let node;
            if (host) {
                node = host.node;
                copyAttributes(line.headNode, node, new Set());
                if (!line.sameHead) {
                    for (const child of [...node.childNodes]) if (!isNotation(child)) child.remove();
                    node.prepend(...[...line.headNode.childNodes].map((child) => document.adoptNode(child)));
                }
                const wanted = new Set(nodes);
                for (const child of [...node.children]) if (isNotation(child) && !wanted.has(child)) child.remove();
                placeInOrder(node, nodes, lastBefore(node, isNotation));
            } else {
                node = document.adoptNode(line.headNode);
                node.append(...nodes);
            }
            return { i, line: { text: line.text, node, head: line.head, notations, sheet: host?.sheet ?? null, ...line.numbers } };
        });
    }

    // The numbers a built line's elements carry. Notations moved here from
    // lines going away, or from where they stood on a line changed before
    // them, carry those of the text they were made from. On sheets they are
    // left so (renumbering every notation after an edit cost more than the
    // rest of a redraw), the line keeping the text its elements carry, as a
    // line that only moved does; else each is renumbered, or parsed anew
    // when its element does not carry the numbers as its text does.
    #numbersOfBuilt(plan, text, pieces) {
        const moved = plan.notations.filter((notation) => notation.carried !== undefined && notation.carried !== notation.text);
        if (moved.length === 0) return undefined;
        if (this.#onSheets && !this.#joined) {
            return { numbered: plan.headText + plan.notations.map((notation) => notation.carried ?? notation.text).join('') + GROUP_END };
        }
        for (const notation of moved) {
            if (!renumber(notation.node, notation.text)) {
                notation.node = undefined;
                notation.owner = undefined;
                notation.piece = pieces.push(notation.text) - 1;
            }
        }
        return undefined;
    }

    // Updates the shown root in place, or returns null when the new drawing
    // is not shaped like the shown one.
    #patch(split, keep) {
        const { frame, rootTag, lines, offsets } = split;
        const root = this.#root;
        const content = root.lastElementChild;
        if (!content) return null;

        const far = this.#onSheets && !this.#joined ? this.#far(offsets) : null;
        // The lines near the view are read (a packed drawing's); the far ones stay as they came.
        lines.forEach((_, i) => { if (!far?.[i]) split.textAt(i); });
        const reused = this.#reusedLines(lines, far);
        const shown = reused.slice();
        const built = this.#builtLines(lines, reused, rootTag, far);
        if (!built) return null;
        for (const { i, line } of built) shown[i] = line.far ? lineAsText(split, i) : line;
        shown.forEach((line, i) => { line.offset = offsets[i]; });

        if (frame !== this.#frame) {
            const sameInside = frame.slice(rootTag.length) === this.#frame.slice(this.#rootTag.length);
            const [newRoot] = parsePieces(rootTag, sameInside ? rootTag + '</svg>' : frame) ?? [];
            if (newRoot?.namespaceURI !== SVG_NS || newRoot.localName !== 'svg') return null;
            if (this.#onSheets && !sheetsFit(newRoot)) return null;
            copyAttributes(newRoot, root, keep);
            if (!sameInside) {
                const newContent = newRoot.lastElementChild;
                if (!newContent || newContent.localName !== 'g') return null;
                copyAttributes(newContent, content, new Set());
                // Before the content group (annotations), and inside it before the lines (definitions).
                const before = [];
                for (let child = root.firstChild; child !== content; child = child.nextSibling) before.push(child);
                mergeChildren(root, before, [...newRoot.childNodes].filter((child) => child !== newContent), 1);
                const definitions = [];
                for (let child = content.firstChild; child && !isLine(child); child = child.nextSibling) definitions.push(child);
                mergeChildren(content, definitions, [...newContent.childNodes], 1);
            }
            this.#rootTag = rootTag;
            this.#frame = frame;
        }

        // Lines no longer shown go; the rest are put in order around those that stay.
        const keptNodes = new Set(shown.map(({ node }) => node));
        const keptSheets = new Set(shown.map(({ sheet }) => sheet));
        for (const { node, sheet } of this.#lines) {
            if (node && !keptNodes.has(node)) node.remove();
            if (sheet && !keptSheets.has(sheet)) sheet.remove();
        }
        this.#lines = shown;
        for (const line of shown) {
            if (line.node && line.numbered !== undefined) this.#unnumbered.set(line.node, line);
            else if (line.node) this.#unnumbered.delete(line.node);
        }
        if (this.#onSheets && !this.#joined) this.place(far);
        else placeInOrder(content, shown.map(({ node }) => node), lastBefore(content, isLine));
        return root;
    }
}

// Makes `shown`, the first children of `parent`, those of `wanted` (parsed
// anew), keeping every shown node equal to a wanted one and, `depth` levels
// down, going into a node that differs only inside (the definitions, when
// one glyph more is drawn): a style sheet taken out and put back would have
// the browser style and lay out every text of the page again.
function mergeChildren(parent, shown, wanted, depth) {
    const unused = new Set(shown);
    const nodes = wanted.map((fresh, i) => {
        const same = shown.find((old) => unused.has(old) && old.isEqualNode(fresh));
        if (same) {
            unused.delete(same);
            return same;
        }
        const old = shown[i];
        if (depth > 0 && old && unused.has(old) && old.nodeType === Node.ELEMENT_NODE &&
            fresh.nodeType === Node.ELEMENT_NODE && old.namespaceURI === fresh.namespaceURI &&
            old.localName === fresh.localName) {
            unused.delete(old);
            copyAttributes(fresh, old, new Set());
            mergeChildren(old, [...old.childNodes], [...fresh.childNodes], depth - 1);
            return old;
        }
        return document.adoptNode(fresh);
    });
    for (const old of unused) old.remove();
    placeInOrder(parent, nodes);
}

// A line's head and notations, paired with their texts, for a line just
// parsed from text; nulls when they do not pair up.
function partsOf(text, node) {
    const split = splitNotations(text);
    const nodes = [...node.children].filter(isNotation);
    if (!split || nodes.length !== split.notations.length) return { head: null, notations: null };
    return { head: split.head, notations: split.notations.map((notationText, i) => ({ text: notationText, node: nodes[i] })) };
}

// A renumbered line's head and notations with their new texts.
function renumbered(notations, text) {
    const split = notations && splitNotations(text);
    if (!split || split.notations.length !== notations.length) return { head: null, notations: null };
    // Only their numbers changed: their shapes are those worked out before.
    return {
        head: split.head,
        notations: notations.map(({ node, shape }, i) => ({ text: split.notations[i], node, shape })),
    };
}

// Line i of a split drawing, kept as text (read when first needed).
function lineAsText(split, i) {
    return {
        text: split.lines[i],
        load: split.load ? () => split.load(i) : null,
        offset: split.offsets[i],
        first: split.firsts?.[i],
        node: null,
        head: null,
        notations: null,
        sheet: null,
    };
}

const textOf = (line) => (line.text ??= line.load());

// A head's text without the line's own tag.
const innerOf = (head) => head.slice(head.indexOf('>') + 1);
