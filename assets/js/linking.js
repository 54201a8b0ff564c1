// The drawing and the text box point at each other. Every element the engine
// drew from the text carries a source-index: the UTF-16 offset in the text box
// of the GABC it was drawn from. Clicking an element selects that GABC;
// moving the cursor outlines, over the preview, the element it is in. The
// outline is a box laid over the drawing, never part of it, so that no export
// can carry it.

import { placeCursor } from './problems.js';
import { farLineStarts, sourceIndexOf, sourceElements } from './line-culling.js';

// The characters that may follow a pitch letter in one note's GABC (shape,
// liquescence, episema, rhythmic signs) and the bar and clef digits.
const NOTE_TAIL = /[oOwWvVrRsxy#~+><_.'0-9:;,]/;

// Elements of the shown drawing by source position, in text order; gathered
// when a click first needs them after a redraw, not on every keystroke's
// redraw.
let positions = [];
let elementsAt = new Map();
let collected = false;
// An outline asked for and not yet placed (placing it waits for the frame).
let outlineScheduled = false;
// The cursor's place outlined last, while the drawing stays as it is (null
// once it changes): a keystroke asks twice, with its redraw and with the
// selection's change that follows it, for one and the same place.
let outlinedAt = null;

function preview() {
    return document.getElementById('chant-preview');
}

// The elements of the lines in the document (each line on a sheet of its
// own), and where each line kept out of it begins (a position with no
// elements: nothing there to outline).
const SHOWN_ELEMENTS = 'svg [source-index]';

function collect() {
    if (collected) return;
    collected = true;
    elementsAt = new Map();
    positions = [];
    const container = preview();
    if (!container) return;
    const add = (index, elements) => {
        if (!Number.isInteger(index) || index < 0) return;
        if (!elementsAt.has(index)) elementsAt.set(index, []);
        elementsAt.get(index).push(...elements);
    };
    if (!sourceElements((element, index) => add(index, [element]))) {
        for (const element of container.querySelectorAll(SHOWN_ELEMENTS)) add(sourceIndexOf(element), [element]);
    }
    for (const index of farLineStarts()) add(index, []);
    positions = [...elementsAt.keys()].sort((a, b) => a - b);
}

// The last source position at or before offset (-1 when none), with the
// elements drawn from it. The cursor's outline asks after every redraw,
// within the frame that shows it: one pass over the drawing's elements,
// where gathering them all by position and sorting those cost several times
// as much.
function elementsBefore(offset) {
    if (collected) {
        const position = lastAtOrBefore(positions, offset);
        return { position, elements: elementsAt.get(position) ?? [] };
    }
    let position = -1;
    let elements = [];
    const consider = (index, element) => {
        if (!Number.isInteger(index) || index < position || index > offset) return;
        if (index > position) {
            position = index;
            elements = [];
        }
        if (element) elements.push(element);
    };
    if (!sourceElements((element, index) => consider(index, element))) {
        for (const element of preview()?.querySelectorAll(SHOWN_ELEMENTS) ?? []) consider(sourceIndexOf(element), element);
    }
    for (const index of farLineStarts()) consider(index, null);
    return { position, elements };
}

// The last of the sorted `list` at or before offset, or -1.
function lastAtOrBefore(list, offset) {
    let low = 0;
    let high = list.length - 1;
    let found = -1;
    while (low <= high) {
        const mid = (low + high) >> 1;
        if (list[mid] <= offset) {
            found = list[mid];
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

// The outline's box, kept rather than looked for: a search would go through
// the whole drawing.
let outline = null;

function overlay(container) {
    if (!outline) {
        outline = document.createElement('div');
        outline.className = 'source-highlight';
        outline.setAttribute('aria-hidden', 'true');
    }
    if (outline.parentNode !== container) container.appendChild(outline);
    return outline;
}

function clearHighlight() {
    outline?.remove();
}

// Outlines the elements drawn from the GABC the cursor is in.
export function highlightOffset(offset) {
    outlinedAt = offset;
    const container = preview();
    const { position, elements } = elementsBefore(offset);
    if (!container || position < 0) {
        clearHighlight();
        return;
    }
    let left = Infinity;
    let top = Infinity;
    let right = -Infinity;
    let bottom = -Infinity;
    for (const element of elements) {
        const r = element.getBoundingClientRect();
        if (r.width === 0 && r.height === 0) continue;
        left = Math.min(left, r.left);
        top = Math.min(top, r.top);
        right = Math.max(right, r.right);
        bottom = Math.max(bottom, r.bottom);
    }
    if (!(right > left || bottom > top)) {
        clearHighlight();
        return;
    }
    const origin = container.getBoundingClientRect();
    const pad = 2;
    const box = overlay(container);
    box.dataset.sourceIndex = String(position);
    box.style.left = `${left - origin.left - pad}px`;
    box.style.top = `${top - origin.top - pad}px`;
    box.style.width = `${right - left + 2 * pad}px`;
    box.style.height = `${bottom - top + 2 * pad}px`;
}

// The text box's range for an element drawn from offset: a syllable's text up
// to its notes, or one note (from its pitch letter), clef or bar.
function rangeFor(text, offset, isText) {
    if (isText) {
        let end = offset;
        while (end < text.length && !'(\n'.includes(text[end])) end += 1;
        return [offset, Math.max(end, offset)];
    }
    let start = offset;
    if (text[start] === '-') start += 1;
    let end = Math.min(start + 1, text.length);
    while (end < text.length && NOTE_TAIL.test(text[end])) end += 1;
    return [start, end];
}

// The element under a point: the painted one hit, else the smallest whose
// box holds the point (thin strokes and hollow glyphs, such as a clef's
// middle, are hard to hit exactly).
function elementUnder(event) {
    collect();
    const hit = event.target instanceof Element ? event.target.closest('[source-index]') : null;
    if (hit) return hit;
    const slop = 3;
    let best = null;
    let bestArea = Infinity;
    for (const elements of elementsAt.values()) {
        for (const element of elements) {
            const r = element.getBoundingClientRect();
            if (event.clientX < r.left - slop || event.clientX > r.right + slop
                || event.clientY < r.top - slop || event.clientY > r.bottom + slop) continue;
            const area = r.width * r.height;
            if (area < bestArea) {
                best = element;
                bestArea = area;
            }
        }
    }
    return best;
}

function onPreviewClick(event) {
    const target = elementUnder(event);
    const editor = document.getElementById('editor');
    if (!target || !editor) return;
    const offset = sourceIndexOf(target);
    if (!Number.isInteger(offset) || offset < 0 || offset > editor.value.length) return;
    const isText = target.closest('text') !== null;
    const [start, end] = rangeFor(editor.value, offset, isText);
    placeCursor(editor, start, end);
    highlightOffset(start);
}

// Outlines the element at the cursor in the next frame. Measuring the
// drawing right after a keystroke or a redraw would make the browser lay the
// page out at once, and again in the frame; in the frame's own callbacks the
// layout is the one the frame needs anyway. Several asks in a frame outline once.
function followCursorSoon() {
    if (outlineScheduled) return;
    outlineScheduled = true;
    requestAnimationFrame(() => {
        outlineScheduled = false;
        const editor = document.getElementById('editor');
        if (!editor || document.activeElement !== editor || editor.selectionStart === outlinedAt) return;
        const start = performance.now();
        highlightOffset(editor.selectionStart);
        // The benchmarks read what the frame spends on the outline from this.
        performance.measure('neumora:outline', { start, end: performance.now() });
    });
}

export function wireLinking() {
    const container = preview();
    const editor = document.getElementById('editor');
    if (!container || !editor) return;
    container.addEventListener('click', onPreviewClick);
    document.addEventListener('selectionchange', followCursorSoon);
    // Scrolling brings lines into the view and leaves others out.
    document.addEventListener('scroll', () => {
        collected = false;
        outlinedAt = null;
    }, { capture: true, passive: true });
    document.addEventListener('neumora-rendered', () => {
        collected = false;
        outlinedAt = null;
        if (document.activeElement === editor) followCursorSoon();
    });
}
