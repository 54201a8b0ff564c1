// The standalone drawing the image and PDF exports rasterise, and the
// corrections every exported copy of the shown drawing gets.
//
// The copy leaves the page, so the page's style rules (the preview's fonts,
// the drawing's own class rules) no longer reach it: what the preview shows is
// read from the live drawing and written onto the copy as attributes before
// anything else is changed, so that the corrections made afterwards (print
// colours, the initial, the annotations) win over it.

import { showAllLines } from '../line-culling.js';
import { userSettings, isDarkMode, neumeColour } from '../settings.js';
import { DRAWING_TEXTS } from '../drawing-texts.js';

export const SVG_NS = 'http://www.w3.org/2000/svg';
const XMLNS_NS = 'http://www.w3.org/2000/xmlns/';

const BLACK = '#000000';
const WHITE = '#ffffff';

// Size of the initial when neither the page nor the drawing gives one.
const DEFAULT_DROP_CAP_SIZE = 60;

const TITLE_LINES = DRAWING_TEXTS.titleLines;
export const TITLE_GAP_BELOW = DRAWING_TEXTS.titleGapBelow;
const TITLE_EXTRA_HEIGHT = 30;

// The drawing the preview shows, or null when it shows none.
export function shownDrawing() {
    const preview = document.getElementById('chant-preview');
    const svg = preview ? preview.querySelector('svg') : null;
    // Exports work on the whole drawing: the lines left out of the view come back.
    if (svg) showAllLines(svg);
    return svg;
}

// White as the settings, the drawing or a computed style write it.
function isWhite(colour) {
    if (typeof colour !== 'string') return false;
    const value = colour.replace(/\s+/g, '').toLowerCase();
    return value === WHITE || value === '#fff' || value === 'white' || value === 'rgb(255,255,255)';
}

// Paints an element of a text run black where it is painted white, in its
// attribute or its style.
function blackenWhite(el) {
    if (isWhite(el.getAttribute('fill'))) el.setAttribute('fill', BLACK);
    if (isWhite(el.style.fill)) el.style.fill = BLACK;
}

function setFill(el, colour) {
    el.setAttribute('fill', colour);
    el.style.fill = colour;
}

// Elements of a drawing in document order, the root excluded.
function elementsBelow(root) {
    return [...root.querySelectorAll('*')];
}

function insideText(el) {
    const parent = el.parentElement;
    return parent !== null && parent.closest('text') !== null;
}

// Style properties carried onto the copy: [property, value to skip]. Every one
// of them is inherited, so inside a text run (tspans) only values that differ
// from the run's own are written: a run's colour or size set on the text then
// still reaches its parts.
const INLINED = [
    ['font-family', null],
    ['font-size', null],
    ['font-style', 'normal'],
    ['font-weight', 'normal'],
    ['fill', 'none'],
    ['stroke', 'none'],
];

const NOT_STYLED = new Set(['style', 'script', 'title', 'desc', 'metadata']);

// Writes the computed style of every element of `source` (the live drawing)
// onto the matching element of `svg` (a deep copy of it) as attributes. With
// no source the copy's own computed style is used, which is empty while it is
// not attached to the page: nothing is then written.
export function inlineStyles(svg, source = svg) {
    const targets = elementsBelow(svg);
    const origins = source === svg ? targets : elementsBelow(source);
    if (origins.length !== targets.length) return;
    for (let i = 0; i < targets.length; i += 1) {
        const target = targets[i];
        if (NOT_STYLED.has(target.localName)) continue;
        let style;
        let parentStyle = null;
        try {
            style = getComputedStyle(origins[i]);
            if (insideText(origins[i])) parentStyle = getComputedStyle(origins[i].parentElement);
        } catch {
            continue;
        }
        for (const [property, skipped] of INLINED) {
            const value = style.getPropertyValue(property).trim();
            if (!value || value === skipped) continue;
            if (parentStyle && parentStyle.getPropertyValue(property).trim() === value) continue;
            target.setAttribute(property, value);
        }
    }
}

// Black notes and text on white, whatever the preview's mode: staff lines and
// divider bars keep the user's colour unless it is white; the initial and the
// annotations are coloured by their own corrections. Every other mark of the
// drawing (note heads, neume lines, episemata) is black.
export function applyPrintColors(svg) {
    const staff = isWhite(userSettings.staffColor) ? BLACK : userSettings.staffColor;
    for (const el of elementsBelow(svg)) {
        const classes = el.classList;
        if (el.localName === 'text') {
            if (!classes.contains('dropCap') && !classes.contains('annotation')) {
                // A colour the run sets in its own style (a rubric) is kept.
                el.setAttribute('fill', BLACK);
                blackenWhite(el);
            }
            continue;
        }
        if (insideText(el)) {
            // A part of a run painted white (dark mode) would vanish on white.
            blackenWhite(el);
            continue;
        }
        // Ledger lines extend the staff: they take its colour too.
        if (el.localName === 'line' && (classes.contains('staffLine') || classes.contains('ledgerLine'))) {
            el.setAttribute('stroke', staff);
        } else if (el.localName === 'rect' && classes.contains('dividerLine')) {
            el.setAttribute('fill', staff);
        } else {
            for (const property of ['fill', 'stroke']) {
                const value = el.getAttribute(property);
                if (value && value !== 'none') el.setAttribute(property, BLACK);
            }
        }
    }
}

// The size the initial is shown at: the live drawing's computed size (the
// drawing's style rules already include the user's scale), else the size the
// drawing states, else the default size at the user's scale.
function shownDropCapSize(copy, live) {
    if (live) {
        try {
            const size = parseFloat(getComputedStyle(live).fontSize);
            if (Number.isFinite(size) && size > 0) return size;
        } catch {
            // not readable: fall through
        }
    }
    const stated = parseFloat(copy.getAttribute('font-size'));
    if (Number.isFinite(stated) && stated > 0) return stated;
    return DEFAULT_DROP_CAP_SIZE * userSettings.dropCapScale;
}

function dropCapColour(forcePrintColors) {
    const colour = userSettings.dropCapColor;
    const lower = colour.toLowerCase();
    if (forcePrintColors) return lower === WHITE ? BLACK : colour;
    return lower === BLACK || lower === WHITE ? neumeColour() : colour;
}

// Gives every initial of the copy the size it is shown at (set as a style
// declaration too, so that it also wins over the drawing's own class rule in
// an SVG file), drops any scaling transform, and colours it.
export function applySvgDropCapScale(svg, forcePrintColors, source = null) {
    const initials = svg.querySelectorAll('text.dropCap');
    const shown = source ? source.querySelectorAll('text.dropCap') : [];
    const colour = dropCapColour(forcePrintColors);
    initials.forEach((initial, i) => {
        const size = shownDropCapSize(initial, shown[i] || null);
        initial.setAttribute('font-size', String(size));
        initial.style.fontSize = `${size}px`;
        initial.removeAttribute('transform');
        initial.style.removeProperty('transform');
        initial.style.removeProperty('transform-origin');
        setFill(initial, colour);
    });
}

export function applyAnnotationColors(svg, _forcePrintColors) {
    for (const annotation of svg.querySelectorAll('text.annotation')) setFill(annotation, userSettings.rubricColor);
}

function svgElement(name, attributes) {
    const el = document.createElementNS(SVG_NS, name);
    for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
    return el;
}

// The title lines, top to bottom, centred on `x`, the first one's top at
// `top`: { lines (text elements), bottom (the last baseline, or top when no
// title is set) }.
export function titleLines(x, top, forcePrintColors) {
    let colour = BLACK;
    if (!forcePrintColors) colour = isDarkMode() ? WHITE : BLACK;
    const lyricSize = userSettings.lyricSize;
    const lines = [];
    let y = top;
    for (const { field, size, spaceAbove, style } of TITLE_LINES) {
        const text = userSettings[field];
        if (!text) continue;
        y += lyricSize * size + spaceAbove;
        const line = svgElement('text', {
            x,
            y,
            'text-anchor': 'middle',
            'font-family': userSettings.font,
            fill: colour,
            'font-size': lyricSize * size,
        });
        if (style) line.setAttribute(style[0], style[1]);
        line.textContent = text;
        lines.push(line);
    }
    return { lines, bottom: y };
}

export function hasTitles() {
    return TITLE_LINES.some(({ field }) => userSettings[field]);
}

// A deep copy of the shown drawing with what the preview shows written onto
// it, then the export's corrections: print colours when asked, the initial
// at its shown size, the annotations in the rubric colour. The drawing's own
// style sheet is left out: the copy carries its styles itself.
export function correctedCopy(svg, forcePrintColors) {
    const copy = svg.cloneNode(true);
    inlineStyles(copy, svg);
    if (forcePrintColors) applyPrintColors(copy);
    applySvgDropCapScale(copy, forcePrintColors, svg);
    applyAnnotationColors(copy, forcePrintColors);
    return copy;
}

// A standalone drawing of the shown one: its whole content (annotations raised
// above its view box included) on a background, `padding` around it, with the
// title lines above it when any is set. Returns { wrapper, width, height }.
export function createSafeWrapper(svg, padding, forcePrintColors, { background = true } = {}) {
    const box = svg.getBBox();
    const width = box.width + 2 * padding;
    let height = box.height + 2 * padding;

    const root = document.createElementNS(SVG_NS, 'svg');
    root.setAttributeNS(XMLNS_NS, 'xmlns', SVG_NS);
    root.setAttribute('width', String(width));
    root.setAttribute('height', String(height));

    let fill = WHITE;
    if (!forcePrintColors && isDarkMode()) fill = '#121212';
    const rect = svgElement('rect', { width, height, fill });
    if (background) root.appendChild(rect);

    // The content is moved by the box's origin, so that nothing drawn at
    // negative coordinates falls outside the exported area.
    const offsetX = padding - box.x;
    const offsetY = padding - box.y;
    const content = document.createElementNS(SVG_NS, 'g');
    if (offsetX !== 0 || offsetY !== 0) content.setAttribute('transform', `translate(${offsetX}, ${offsetY})`);

    const copy = correctedCopy(svg, forcePrintColors);
    while (copy.firstChild) content.appendChild(copy.firstChild);
    root.appendChild(content);

    if (hasTitles()) {
        const { lines, bottom } = titleLines(width / 2, padding, forcePrintColors);
        for (const line of lines) root.appendChild(line);
        content.setAttribute('transform', `translate(${offsetX},${bottom + TITLE_GAP_BELOW - box.y})`);
        height += bottom + TITLE_EXTRA_HEIGHT;
        for (const el of [rect, root]) {
            el.setAttribute('width', String(width));
            el.setAttribute('height', String(height));
        }
        root.setAttribute('viewBox', `0 0 ${width} ${height}`);
    }
    return { wrapper: root, width, height };
}
