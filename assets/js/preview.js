// The render cycle's page side. The engine reads the text box's content,
// filters and groups it, lays the chant out and returns the finished drawing
// as SVG text (or the paragraph to show instead); the page puts the drawing
// into the preview, under an optional title block, scaled to the chosen size.

import { userSettings, isDarkMode, neumeColour } from './settings.js';
import { chantFont } from './fonts.js';

const SVG_NS = 'http://www.w3.org/2000/svg';


const RENDER_ERROR_PREFIX = 'Errore nel rendering del GABC: ';
const DRAWING_ERROR_PREFIX = "Errore nella creazione dell'SVG: ";
const ENGINE_ERROR_PREFIX = 'Errore nel caricamento del motore di rendering: ';

// Title lines above the drawing, top to bottom: field, size relative to the
// lyric size, class (style.css gives style and spacing).
const TITLE_LINES = [
    ['supertitle', 1.0, 'preview-supertitle'],
    ['title', 2.0, 'preview-title'],
    ['subtitle', 0.9, 'preview-subtitle'],
];

let engine = null;
let engineError = null;
let renderWanted = false;
let finishedRenders = 0;
// The text and problems of the render being shown, announced to the page.
let shownRender = { text: '', problems: [] };

function previewContainer() {
    return document.getElementById('chant-preview');
}

function messageOf(error) {
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
}

function paragraph(className, text) {
    const p = document.createElement('p');
    p.className = `preview-message ${className}`;
    p.textContent = text;
    return p;
}

function failure(logHeading, prefix, message) {
    console.error(logHeading, message);
    return paragraph('preview-message-error', prefix + message);
}

// What could run script in a parsed drawing: event attributes, elements that
// run or embed content, and javascript: links. The engine escapes every text
// it writes, so this only guards against a fault elsewhere turning user text
// into markup; one XPath query keeps the guard cheap on every keystroke.
const ACTIVE_CONTENT =
    "//@*[starts-with(translate(local-name(), 'ON', 'on'), 'on')]" +
    " | //*[local-name()='script' or local-name()='foreignObject' or local-name()='iframe']" +
    " | //@*[local-name()='href' and starts-with(translate(normalize-space(.)," +
    " 'JAVSCRIPT', 'javscript'), 'javascript:')]";

// Removes that content from a parsed document before it joins the page.
export function stripActiveContent(doc) {
    const found = doc.evaluate(ACTIVE_CONTENT, doc, null, XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
    for (let i = 0; i < found.snapshotLength; i += 1) {
        const node = found.snapshotItem(i);
        if (node.nodeType === Node.ATTRIBUTE_NODE) node.ownerElement?.removeAttributeNode(node);
        else node.remove();
    }
}

// Parses the engine's SVG text into an element of this document.
function importDrawing(svgText) {
    const doc = new DOMParser().parseFromString(svgText, 'image/svg+xml');
    const parseError = doc.getElementsByTagName('parsererror')[0];
    if (parseError) {
        // Browsers wrap the parser's own message in explanatory text; keep
        // only the message where it has an element of its own.
        const detail = parseError.querySelector('div') || parseError;
        throw new Error(detail.textContent.trim());
    }
    const source = doc.documentElement;
    if (source.namespaceURI !== SVG_NS || source.localName !== 'svg') {
        throw new Error("la radice del disegno non è un elemento svg");
    }
    stripActiveContent(doc);
    // Adopted, not copied: the parsed document is thrown away anyway.
    return document.adoptNode(source);
}

// The supertitle, title and subtitle, or null when all are empty.
function titleBlock() {
    if (!TITLE_LINES.some(([field]) => userSettings[field])) return null;
    const block = document.createElement('div');
    block.className = 'preview-titles';
    block.style.fontFamily = userSettings.font;
    block.style.color = neumeColour();
    for (const [field, factor, className] of TITLE_LINES) {
        const text = userSettings[field];
        if (!text) continue;
        const line = document.createElement('div');
        line.className = className;
        line.style.fontSize = `${userSettings.lyricSize * factor}px`;
        line.textContent = text;
        block.appendChild(line);
    }
    return block;
}

// A box of the drawing's shown size holding the drawing at its laid-out size
// w x h (the engine's reading of the root's size, with its fallbacks),
// scaled about its top-left corner.
function scaledWrapper(root, w, h) {
    const scale = userSettings.scale;
    const box = document.createElement('div');
    box.className = 'preview-scaler';
    box.style.width = `${w * scale}px`;
    box.style.height = `${h * scale}px`;
    if (!root.hasAttribute('width')) root.setAttribute('width', String(w));
    if (!root.hasAttribute('height')) root.setAttribute('height', String(h));
    root.setAttribute('style', `position:absolute;left:0;top:0;transform:scale(${scale});transform-origin:0 0`);
    box.appendChild(root);
    return box;
}

function drawnNodes({ svg, width, height }) {
    const root = importDrawing(svg);
    const nodes = [];
    const titles = titleBlock();
    if (titles) nodes.push(titles);
    nodes.push(scaledWrapper(root, width, height));
    return nodes;
}

// What the preview shows for the text box's current content.
function renderNodes(containerWidth) {
    const editor = document.getElementById('editor');
    const text = editor ? editor.value : '';
    const settings = { ...userSettings, textFont: chantFont() };
    let result;
    try {
        result = engine.renderPreview(text, settings, containerWidth, isDarkMode());
        shownRender = { text, problems: result.problems ?? [] };
    } catch (error) {
        shownRender = { text, problems: [] };
        return [failure('Errore rendering:', RENDER_ERROR_PREFIX, messageOf(error))];
    }
    switch (result.status) {
    case 'drawn':
        try {
            return drawnNodes(result);
        } catch (error) {
            return [failure('Errore creazione SVG:', DRAWING_ERROR_PREFIX, messageOf(error))];
        }
    case 'empty':
        return [paragraph('preview-message-empty', result.shown)];
    case 'drawingError':
        console.error('Errore creazione SVG:', result.message);
        return [paragraph('preview-message-error', result.shown)];
    case 'renderError':
        console.error('Errore rendering:', result.message);
        return [paragraph('preview-message-error', result.shown)];
    default:
        return [failure('Errore rendering:', RENDER_ERROR_PREFIX, `esito sconosciuto "${result.status}"`)];
    }
}

// Redraws the preview from the text box and the settings. Before the engine
// is ready the request is remembered and carried out once it is.
export function updatePreview() {
    const container = previewContainer();
    if (!container || engineError) return;
    if (!engine) {
        renderWanted = true;
        return;
    }
    // The width is read before the old drawing goes, and the new content
    // replaces the old in one step, so the column never lays out an empty
    // preview in between (which would lose its scroll position).
    const containerWidth = container.clientWidth;
    container.replaceChildren(...renderNodes(containerWidth));
    finishedRenders += 1;
    document.dispatchEvent(new CustomEvent('neumora-rendered', { detail: shownRender }));
}

// Redraws only when something has been drawn already; used by events that
// merely refresh the shown drawing, such as a face finishing loading.
export function refreshPreview() {
    if (finishedRenders > 0) updatePreview();
}

// Makes the engine available to the render cycle.
export function attachEngine(loaded) {
    engine = loaded;
    if (renderWanted) {
        renderWanted = false;
        updatePreview();
    }
}

// Shows in the preview that the engine could not be loaded.
export function engineUnavailable(error) {
    engineError = error;
    const container = previewContainer();
    const p = failure('Errore caricamento motore:', ENGINE_ERROR_PREFIX, messageOf(error));
    if (container) container.replaceChildren(p);
}

// Number of renders finished so far, whatever they showed.
export function renderCount() {
    return finishedRenders;
}
