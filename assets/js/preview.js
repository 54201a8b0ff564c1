// The render cycle's page side. The engine reads the text box's content,
// filters and groups it, lays the chant out and returns the finished drawing
// as SVG text (or the paragraph to show instead); the page puts the drawing
// into the preview, under an optional title block, scaled to the chosen size.
//
// A redraw is asked for, not done on the spot: requests that come while the
// engine is drawing merge into one redraw of the latest text once it is
// done, and a drawing of a text that has changed since is not shown (the
// latest one follows at once). The engine may run in a worker, so typing
// never waits for it; a redraw short enough is done by a second instance on
// the page's thread instead, within the keystroke's own task, so that its
// drawing comes with the keystroke's echo (engine-choice.js). The shown
// drawing is always that of the latest text once the engine has caught up.
// Only the staff lines whose drawing changed are replaced (drawing-view.js),
// each line is shown on a sheet of its own (line-sheets.js), and those far
// from the view wait as text (line-culling.js).

import { userSettings, isDarkMode, neumeColour } from './settings.js';
import { chantFont } from './fonts.js';
import { DrawingView } from './drawing-view.js';
import { DRAWING_TEXTS } from './drawing-texts.js';
import { LineCulling } from './line-culling.js';
import { placeInOrder } from './node-order.js';
import { EngineChoice } from './engine-choice.js';
import { loadedPageEngine, loadedEngineThread, lastWorkerCallTime, whenPageEngineLoaded } from './engine.js';
import { EngineWarmUp } from './engine-warm-up.js';

export { stripActiveContent } from './drawing-view.js';

const RENDER_ERROR_PREFIX = DRAWING_TEXTS.renderErrorPrefix;
const DRAWING_ERROR_PREFIX = DRAWING_TEXTS.drawingErrorPrefix;
const ENGINE_ERROR_PREFIX = 'Errore nel caricamento del motore di rendering: ';

const TITLE_LINES = DRAWING_TEXTS.titleLines;

// Root attributes the page sets on the drawing itself.
const PAGE_ATTRIBUTES = new Set(['style']);

let engine = null;
let engineError = null;
const choice = new EngineChoice();
// The engine's first redraw also compiles its code and loads the faces it
// measures with (some hundreds of milliseconds): its time would keep the
// next few keystrokes' short redraws off the page's thread.
let engineWarm = false;
// The same for the instance on the page's thread: its first redraws measure
// every text anew (each instance keeps its own measures) and run code not
// yet optimised, several times a later one's; the first two are not learnt
// from.
const PAGE_WARM_UP = 2;
let pageRedraws = 0;
let finishedRenders = 0;
// Redraws asked for so far, and the number of the latest one shown.
let requested = 0;
let shownRequest = 0;
let running = false;
let scheduled = false;
// The text the shown drawing (or message) was made from.
let shownText = null;
// Promises of updatePreview() not yet kept: [request number, resolve].
let waiting = [];
// The preview's laid-out width, kept by a ResizeObserver so that a redraw
// never forces a layout to read it.
let containerWidth = null;

// A warm-up drawing longer than this on the page's thread ends the warm-up
// (past the first two, which compile and measure): redraws that long go to
// the worker while the user types.
const WARM_UP_LONGEST_MS = 60;
// The settings record and width of the last redraw, for the warm-up.
let lastInput = null;
// The instance on the page's thread draws the chant shown a few times while
// the page is idle, once it is in (engine-warm-up.js).
const warmUp = new EngineWarmUp({
    engine: loadedPageEngine,
    input: () => (lastInput && shownText !== null && shownText.trim() ? [shownText, ...lastInput] : null),
    busy: () => running || scheduled || shownRequest < requested,
    learn: (length, ms) => choice.learn(length, ms),
    // Light on the page's thread: a fifth of its time at most, a second and
    // a half in all, none where a short piece takes long.
    probe: true,
    longestMs: WARM_UP_LONGEST_MS,
    budgetMs: 1500,
    rest: 4,
});
whenPageEngineLoaded(() => warmUp.start());

let culling = null;
const drawing = new DrawingView({ far: (offsets) => culling?.farLines(offsets) ?? null });
// The nodes show() put in the container last (null before the first).
let shownBefore = null;
let wrapper = null;
// The drawing's root shown in the wrapper, first of its children (the
// line sheets follow it).
let placedRoot = null;
let titles = { key: null, block: null };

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

// The supertitle, title and subtitle, or null when all are empty; the block
// shown already when nothing it shows has changed.
function titleBlock() {
    if (!TITLE_LINES.some(({ field }) => userSettings[field])) return null;
    const key = JSON.stringify([userSettings.font, neumeColour(), userSettings.lyricSize,
        ...TITLE_LINES.map(({ field }) => userSettings[field])]);
    if (titles.key === key) return titles.block;
    const block = document.createElement('div');
    block.className = 'preview-titles';
    block.style.fontFamily = userSettings.font;
    block.style.color = neumeColour();
    for (const { field, size, previewClass } of TITLE_LINES) {
        const text = userSettings[field];
        if (!text) continue;
        const line = document.createElement('div');
        line.className = previewClass;
        line.style.fontSize = `${userSettings.lyricSize * size}px`;
        line.textContent = text;
        block.appendChild(line);
    }
    titles = { key, block };
    return block;
}

function setStyle(element, property, value) {
    if (element.style[property] !== value) element.style[property] = value;
}

// The box the drawing is shown in.
function scaler() {
    if (!wrapper) {
        wrapper = document.createElement('div');
        wrapper.className = 'preview-scaler';
    }
    return wrapper;
}

// The box of the drawing's shown size holding the drawing at its laid-out
// size w x h (the engine's reading of the root's size, with its fallbacks),
// scaled about its top-left corner, its lines' sheets after it.
function scaledWrapper(root, w, h) {
    const scale = userSettings.scale;
    scaler();
    setStyle(wrapper, 'width', `${w * scale}px`);
    setStyle(wrapper, 'height', `${h * scale}px`);
    if (!root.hasAttribute('width')) root.setAttribute('width', String(w));
    if (!root.hasAttribute('height')) root.setAttribute('height', String(h));
    const style = `position:absolute;left:0;top:0;transform:scale(${scale});transform-origin:0 0`;
    if (root.getAttribute('style') !== style) root.setAttribute('style', style);
    if (placedRoot !== root) {
        if (placedRoot?.parentNode === wrapper) placedRoot.remove();
        wrapper.prepend(root);
        placedRoot = root;
    }
    return wrapper;
}

// The worker's drawing is read a line at a time (svgLines), only the lines
// shown; the page's own engine's is text already.
function drawnNodes(result) {
    const { width, height } = result;
    drawing.showIn(scaler(), userSettings.scale);
    const root = drawing.update(result.svgLines ?? result.svg, PAGE_ATTRIBUTES);
    const nodes = [];
    const block = titleBlock();
    if (block) nodes.push(block);
    nodes.push(scaledWrapper(root, width, height));
    return nodes;
}

// What the preview shows for an engine's answer (or its failure).
function shownNodes(outcome) {
    if (outcome.error) {
        return [failure('Errore rendering:', RENDER_ERROR_PREFIX, messageOf(outcome.error))];
    }
    const result = outcome.result;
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

// Puts the nodes first in the container, leaving in place those already
// there: a node taken out and put back would be styled and laid out anew,
// the whole drawing with it. What others lay over the preview after them
// (the outline of linking.js) stays.
function show(container, nodes) {
    if (shownBefore === null) {
        container.replaceChildren(...nodes);
    } else {
        for (const node of shownBefore) if (!nodes.includes(node)) node.remove();
        placeInOrder(container, nodes);
    }
    shownBefore = nodes;
    if (!nodes.includes(wrapper)) {
        // The preview shows a message: the next drawing starts anew.
        drawing.reset();
        wrapper = null;
        placedRoot = null;
    }
}

function keepPromises() {
    const kept = waiting.filter(([request]) => request <= shownRequest);
    waiting = waiting.filter(([request]) => request > shownRequest);
    for (const [, resolve] of kept) resolve();
}

function widthOf(container) {
    if (containerWidth === null) containerWidth = container.clientWidth;
    return containerWidth;
}

// Draws the latest text until what is shown is current.
async function drawLatest() {
    running = true;
    try {
        while (shownRequest < requested && engine && !engineError) {
            const container = previewContainer();
            if (!container) break;
            const request = requested;
            const editor = document.getElementById('editor');
            const text = editor ? editor.value : '';
            const settings = { ...userSettings, textFont: chantFont() };
            let outcome;
            const asked = performance.now();
            const onPage = choice.onPage(text, settings) ? loadedPageEngine() : null;
            try {
                const args = [text, settings, widthOf(container), isDarkMode()];
                lastInput = args.slice(1);
                if (onPage) {
                    // Drawn within this task: the drawing comes with the keystroke's echo.
                    outcome = { result: onPage.renderPreview(...args) };
                    pageRedraws += 1;
                    if (pageRedraws > PAGE_WARM_UP) choice.learn(text.length, performance.now() - asked);
                } else {
                    outcome = { result: await engine.renderPreview(...args) };
                    if (engineWarm) {
                        const inWorker = loadedEngineThread() === 'worker';
                        choice.learn(text.length, inWorker ? lastWorkerCallTime() : performance.now() - asked,
                            inWorker ? 'worker' : 'page');
                    }
                    engineWarm = true;
                }
            } catch (error) {
                if (onPage) choice.pageFailed();
                outcome = { error };
            }
            // The benchmarks read where a redraw's time goes from these.
            const answered = performance.now();
            performance.measure(onPage ? 'neumora:engine-on-page' : 'neumora:engine', { start: asked, end: answered });
            // A newer request is drawn at once instead.
            if (request < requested) continue;
            culling ??= new LineCulling(container, drawing);
            culling.measure(userSettings.scale);
            show(container, shownNodes(outcome));
            performance.measure('neumora:show', { start: answered, end: performance.now() });
            shownRequest = request;
            shownText = text;
            finishedRenders += 1;
            const listened = performance.now();
            document.dispatchEvent(new CustomEvent('neumora-rendered', {
                detail: { text, problems: outcome.result?.problems ?? [] },
            }));
            performance.measure('neumora:listeners', { start: listened, end: performance.now() });
            keepPromises();
        }
    } finally {
        running = false;
    }
}

// Asks for a redraw of the preview from the text box and the settings;
// resolves once a drawing (or message) made from them or from later ones
// is shown. Before the engine is ready the request waits for it.
export function updatePreview() {
    requested += 1;
    const request = requested;
    const drawn = new Promise((resolve) => waiting.push([request, resolve]));
    if (canDraw() && !inputPending()) {
        // The engine is idle: it is asked at once, and draws while the
        // browser echoes the keystroke in the text box.
        drawLatest();
    } else {
        scheduleDrawing();
    }
    return drawn;
}

function canDraw() {
    return !scheduled && !running && engine && !engineError;
}

// Whether more input is waiting for the page's thread (keystrokes typed
// while it was busy): those go into the text before the engine is asked.
function inputPending() {
    return navigator.scheduling?.isInputPending?.() ?? false;
}

// Starts drawing in a task of its own, so that every event already waiting
// is in the text first; while the engine draws, requests merge into the
// one drawing that follows it.
function scheduleDrawing() {
    if (!canDraw()) return;
    scheduled = true;
    setTimeout(() => {
        scheduled = false;
        if (!running) drawLatest();
    }, 0);
}

// Redraws only when something has been drawn already; used by events that
// merely refresh the shown drawing, such as a face finishing loading.
export function refreshPreview() {
    if (finishedRenders > 0) updatePreview();
}

// Makes the engine available to the render cycle.
export function attachEngine(loaded) {
    engine = loaded;
    if (shownRequest < requested) scheduleDrawing();
}

// Shows in the preview that the engine could not be loaded.
export function engineUnavailable(error) {
    engineError = error;
    const container = previewContainer();
    const p = failure('Errore caricamento motore:', ENGINE_ERROR_PREFIX, messageOf(error));
    if (container) show(container, [p]);
}

// Relays the drawing out whenever the preview's width changes (the window
// is resized, the settings move below it): the observer reports once per
// frame, after the resize, so a drag redraws at most once a frame.
export function followPreviewWidth() {
    const container = previewContainer();
    if (!container || typeof ResizeObserver !== 'function') return;
    new ResizeObserver(() => {
        const width = container.clientWidth;
        if (width === containerWidth) return;
        const first = containerWidth === null;
        containerWidth = width;
        if (!first) refreshPreview();
    }).observe(container);
}

// Leaves the staff lines far from the view out of the drawing again, once
// an export that needed them all is done.
export function cullFarLines() {
    culling?.reapply();
}

// Number of renders finished so far, whatever they showed.
export function renderCount() {
    return finishedRenders;
}

// The text the shown drawing or message was made from (null before the first).
export function drawnText() {
    return shownText;
}

// Resolves once the preview shows what the latest request asked for.
export function drawn() {
    if (shownRequest >= requested) return Promise.resolve();
    return new Promise((resolve) => waiting.push([requested, resolve]));
}
