// The drawing shown in the preview, kept in the document across redraws.
//
// The engine writes each staff line as its own group, `<g class="chantLine"
// ...>`, one after the other at the end of the drawing's content group. A
// keystroke changes one line, or the lines from the edit on: the lines whose
// SVG text is unchanged keep their elements (the browser neither parses,
// styles nor lays them out again), and only the new lines are parsed, swept
// for active content and put in. Whatever is not a line (the root, the glyph
// definitions, annotations) is the drawing's frame, parsed again only when
// its text changes.

const SVG_NS = 'http://www.w3.org/2000/svg';
const LINE_START = '<g class="chantLine"';
const CONTENT_END = '</g></svg>';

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

// The drawing's text cut into its frame (the text with the lines taken out)
// and its lines, or null when it is not made that way.
function splitLines(svgText) {
    const first = svgText.indexOf(LINE_START);
    if (first < 0 || !svgText.endsWith(CONTENT_END)) return null;
    const end = svgText.length - CONTENT_END.length;
    const lines = [];
    for (let at = first; at < end;) {
        const next = svgText.indexOf(LINE_START, at + LINE_START.length);
        const stop = next < 0 || next > end ? end : next;
        lines.push(svgText.slice(at, stop));
        at = stop;
    }
    return { frame: svgText.slice(0, first) + CONTENT_END, rootTag: svgText.slice(0, svgText.indexOf('>') + 1), lines };
}

const isLine = (node) => node.nodeType === Node.ELEMENT_NODE && node.localName === 'g' &&
    node.getAttribute('class') === 'chantLine';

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
const NUMBERED = /\s(source-index|element-index|id)="([^"]*)"/g;
const NUMBERED_NAMES = new Set(['source-index', 'element-index', 'id']);

const shapeOf = (text) => text.replace(NUMBERED, ' $1=""');

// Gives a shown line the numbers of its new text, whose shape is the same;
// false when the elements do not carry them as the text does.
function renumber(node, text) {
    const numbers = [...text.matchAll(NUMBERED)];
    let next = 0;
    for (const element of [node, ...node.querySelectorAll('[source-index], [element-index], [id]')]) {
        for (const attribute of element.attributes) {
            if (!NUMBERED_NAMES.has(attribute.name)) continue;
            const number = numbers[next++];
            if (!number || number[1] !== attribute.name) return false;
            if (attribute.value !== number[2]) attribute.value = number[2];
        }
    }
    return next === numbers.length;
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
    #frame = null;
    // The shown lines in order: their SVG text and their element.
    #lines = [];

    // Forgets the shown drawing (the preview shows something else).
    reset() {
        this.#root = null;
        this.#frame = null;
        this.#lines = [];
    }

    // Makes the shown drawing that of svgText; returns its root element, the
    // one shown before whenever there was one. `keep` names root attributes
    // the page sets itself. Throws when the text is no drawing.
    update(svgText, keep = new Set()) {
        const split = splitLines(svgText);
        if (split && this.#root) {
            const root = this.#patch(split, keep);
            if (root) return root;
        }
        return this.#replace(svgText, split);
    }

    // For each new line, the element of a shown line of the same text, or of
    // the same shape renumbered (the lines after an edit), else null.
    #reusedLines(lines) {
        const used = new Set();
        const take = (map, key) => {
            for (const line of map.get(key) ?? []) {
                if (!used.has(line)) {
                    used.add(line);
                    return line;
                }
            }
            return null;
        };
        const byText = listMap(this.#lines, (line) => line.text);
        const nodes = lines.map((text) => take(byText, text)?.node ?? null);
        if (nodes.every(Boolean)) return nodes;
        const byShape = listMap(this.#lines.filter((line) => !used.has(line)), (line) => shapeOf(line.text));
        lines.forEach((text, i) => {
            if (nodes[i]) return;
            const line = take(byShape, shapeOf(text));
            if (line && renumber(line.node, text)) nodes[i] = line.node;
        });
        return nodes;
    }

    // A new root for the whole text.
    #replace(svgText, split) {
        this.reset();
        const root = document.adoptNode(parseSvg(svgText).documentElement);
        const content = root.lastElementChild;
        const lines = content ? [...content.children].filter(isLine) : [];
        if (split && lines.length === split.lines.length) {
            this.#root = root;
            this.#frame = split.frame;
            this.#lines = split.lines.map((text, i) => ({ text, node: lines[i] }));
        }
        return root;
    }

    // Updates the shown root in place, or returns null when the new drawing
    // is not shaped like the shown one.
    #patch({ frame, rootTag, lines }, keep) {
        const root = this.#root;
        const content = root.lastElementChild;
        if (!content) return null;

        const nodes = this.#reusedLines(lines);
        const missing = lines.filter((text, i) => !nodes[i]);
        if (missing.length) {
            // All new lines in one parse, under the drawing's own root tag
            // (it declares the namespaces they use).
            const parsed = parseSvg(rootTag + missing.join('') + '</svg>').documentElement;
            const fresh = [...parsed.children];
            if (fresh.length !== missing.length || !fresh.every(isLine)) return null;
            let next = 0;
            nodes.forEach((node, i) => {
                if (!node) nodes[i] = document.adoptNode(fresh[next++]);
            });
        }

        if (frame !== this.#frame) {
            const newRoot = parseSvg(frame).documentElement;
            const newContent = newRoot.lastElementChild;
            if (!newContent || newContent.localName !== 'g') return null;
            copyAttributes(newRoot, root, keep);
            copyAttributes(newContent, content, new Set());
            // Before the content group (annotations), and inside it before the lines (definitions).
            while (root.firstChild !== content) root.firstChild.remove();
            for (const child of [...newRoot.childNodes]) {
                if (child !== newContent) root.insertBefore(document.adoptNode(child), content);
            }
            while (content.firstChild && !isLine(content.firstChild)) content.firstChild.remove();
            content.prepend(...[...newContent.childNodes].map((child) => document.adoptNode(child)));
            this.#frame = frame;
        }

        // Lines no longer shown go; the rest are put in order around those that stay.
        const kept = new Set(nodes);
        for (const { node } of this.#lines) if (!kept.has(node)) node.remove();
        let before = null;
        for (const child of content.childNodes) {
            if (isLine(child)) break;
            before = child;
        }
        for (const node of nodes) {
            const place = before ? before.nextSibling : content.firstChild;
            if (place !== node) content.insertBefore(node, place);
            before = node;
        }
        this.#lines = lines.map((text, i) => ({ text, node: nodes[i] }));
        return root;
    }
}
