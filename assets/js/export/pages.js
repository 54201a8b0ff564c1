// The chant laid out for A4 paper: the engine lays it out again at the width
// of the page's text area (the preview's staff size and spacing, whatever the
// window's width), and its staves are shared out among as many pages as they
// need, whole: a staff is never cut by a page's edge.

import { loadEngine } from '../engine.js';
import { userSettings } from '../settings.js';
import { chantFont } from '../fonts.js';
import { stripActiveContent } from '../preview.js';
import { SVG_NS, correctedCopy, titleLines, TITLE_GAP_BELOW } from './wrapper.js';

// Millimetres per drawing unit: one unit is a CSS pixel, 1/96 inch.
export const MM_PER_UNIT = 25.4 / 96;
export const A4 = { width: 210, height: 297, margin: 15 };
// The page number's baseline, above the page's bottom edge.
const FOOT_MM = 8;
const PAGE_NUMBER_SCALE = 0.8;

const units = (mm) => mm / MM_PER_UNIT;

// The width of the text area, in drawing units.
export const TEXT_WIDTH = units(A4.width - 2 * A4.margin);
const TEXT_HEIGHT = units(A4.height - 2 * A4.margin);

// A drawing the engine could not make: its message is the one the preview
// shows for the same text.
export class DrawingUnavailable extends Error {}

function parseDrawing(svgText) {
    const doc = new DOMParser().parseFromString(svgText, 'image/svg+xml');
    if (doc.getElementsByTagName('parsererror').length > 0 || doc.documentElement.localName !== 'svg') {
        throw new DrawingUnavailable("il disegno del motore non è un SVG valido");
    }
    stripActiveContent(doc);
    return document.adoptNode(doc.documentElement);
}

// The text box's chant laid out at the text area's width, in light mode.
async function drawingAtTextWidth() {
    const engine = await loadEngine();
    const editor = document.getElementById('editor');
    const settings = { ...userSettings, textFont: chantFont() };
    // The engine divides the width it is given by the preview's scale.
    const result = await engine.renderPreview(editor ? editor.value : '', settings, TEXT_WIDTH * userSettings.scale, false);
    if (result.status !== 'drawn') throw new DrawingUnavailable(result.shown || result.message);
    const root = parseDrawing(result.svg);
    root.setAttribute('width', String(result.width));
    root.setAttribute('height', String(result.height));
    return root;
}

// Runs measure(element) with `element` in the document (out of sight, away
// from the preview), so that its styles and boxes can be read.
export async function whileAttached(element, measure) {
    const host = document.createElement('div');
    host.setAttribute('aria-hidden', 'true');
    host.style.cssText = 'position:absolute;left:-100000px;top:0;visibility:hidden;pointer-events:none';
    host.appendChild(element);
    document.body.appendChild(host);
    try {
        return await measure(element);
    } finally {
        host.remove();
    }
}

// The vertical extent of each staff line of a drawing attached to the page,
// in its units: [{ top, bottom }].
function lineExtents(root) {
    const origin = root.getBoundingClientRect().top;
    return [...root.querySelectorAll('g.chantLine')].map((line) => {
        const box = line.getBoundingClientRect();
        return { top: box.top - origin, bottom: box.bottom - origin };
    });
}

// Shares the lines out among pages: [{ first, last, top }] where top is the
// drawing's y that goes to the page's first line. The first page has
// `firstRoom` units (the titles take the rest), the others the whole height.
export function paginate(lines, drawingTop, firstRoom, room) {
    const pages = [];
    let page = null;
    lines.forEach((line, i) => {
        if (page && line.bottom - page.top > (page === pages[0] ? firstRoom : room)) page = null;
        if (!page) {
            page = { first: i, last: i, top: pages.length === 0 ? Math.min(drawingTop, line.top) : line.top };
            pages.push(page);
        }
        page.last = i;
    });
    return pages;
}

function svgElement(name, attributes) {
    const el = document.createElementNS(SVG_NS, name);
    for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
    return el;
}

// The print copy with only the lines of one page. What lies outside the
// lines (the drawing's own title group, annotations above the chant) stays
// on the first page.
function pageContent(copy, page, index) {
    const clone = copy.cloneNode(true);
    const lines = [...clone.querySelectorAll('g.chantLine')];
    const parents = new Set(lines.map((line) => line.parentNode));
    lines.forEach((line, i) => {
        if (i < page.first || i > page.last) line.remove();
    });
    if (index > 0) {
        for (const parent of parents) {
            for (const child of [...parent.children]) {
                if (!child.classList.contains('chantLine') && child.localName !== 'defs') child.remove();
            }
        }
    }
    return clone;
}

// One A4 page: the title lines on the first, the page's staves, and the
// page number at the foot when there are several pages.
function pageDrawing(copy, page, index, count, titles) {
    const width = units(A4.width);
    const height = units(A4.height);
    const root = svgElement('svg', { width, height, viewBox: `0 0 ${width} ${height}` });
    let top = units(A4.margin);
    if (index === 0) {
        for (const line of titles.lines) root.appendChild(line);
        top += titles.height;
    }
    const content = svgElement('g', { transform: `translate(${units(A4.margin)},${top - page.top})` });
    const clone = pageContent(copy, page, index);
    while (clone.firstChild) content.appendChild(clone.firstChild);
    root.appendChild(content);
    if (count > 1) {
        const number = svgElement('text', {
            x: width / 2,
            y: height - units(FOOT_MM),
            'text-anchor': 'middle',
            'font-family': userSettings.font,
            'font-size': userSettings.lyricSize * PAGE_NUMBER_SCALE,
            fill: '#000000',
        });
        number.textContent = String(index + 1);
        root.appendChild(number);
    }
    return root;
}

// The text box's chant on A4 pages in print colours: a promise of the pages'
// drawings (svg elements of A4 size in drawing units).
export async function a4Pages() {
    const live = await drawingAtTextWidth();
    return whileAttached(live, (root) => {
        const copy = correctedCopy(root, true);
        for (const style of copy.querySelectorAll('style')) style.remove();
        const lines = lineExtents(root);
        const { lines: titleTexts, bottom } = titleLines(units(A4.width) / 2, units(A4.margin), true);
        const titles = {
            lines: titleTexts,
            height: titleTexts.length > 0 ? bottom - units(A4.margin) + TITLE_GAP_BELOW : 0,
        };
        const drawingTop = root.getBBox().y;
        const pages = paginate(lines, drawingTop, TEXT_HEIGHT - titles.height, TEXT_HEIGHT);
        if (pages.length === 0) pages.push({ first: 0, last: -1, top: drawingTop });
        return pages.map((page, i) => pageDrawing(copy, page, i, pages.length, titles));
    });
}
