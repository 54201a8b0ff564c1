// The chant engine, a WebAssembly module built from the C++ sources. It is
// loaded once; every caller shares the same instance.
//
// It runs in a worker where the browser can measure text there (an
// OffscreenCanvas and the worker's own font set), so that a long chant never
// holds up typing; elsewhere it runs on the page's thread. Either way every
// method is called `await engine.method(...)`: in the worker each call is a
// message and its answer, forwarded by name to the module's own function.
//
// The import is dynamic so that a missing or broken module leaves the rest of
// the page working (the preview then shows why it cannot draw).

import { PackedDrawing } from './drawing-lines.js';
import { engineFrom } from './engine-instance.js';

let enginePromise = null;
let engineInstance = null;
let engineThread = null;

const WORKER_URL = new URL('./engine-worker.js', import.meta.url);
// A worker that has not answered by then is given up for the page's thread.
const WORKER_START_LIMIT_MS = 10000;

// The module the worker compiled, when it sent it: an instance made from it
// on the page's thread shares its code, which the browser optimises as the
// worker runs it; compiled anew, the page's first redraws ran unoptimised
// code, several times slower.
let compiledModule = null;

function inPageEngine() {
    const module = compiledModule;
    return import('../engine/neumora.js').then(({ default: createNeumora }) =>
        (module ? engineFrom(createNeumora, module) : createNeumora()));
}

// The @font-face rules of the page's style sheets, with their addresses made
// absolute: the worker has no style sheets and loads the same faces itself.
function pageFaces() {
    const faces = [];
    for (const sheet of document.styleSheets) {
        let rules;
        try {
            rules = sheet.cssRules;
        } catch {
            continue;
        }
        const base = sheet.href || document.baseURI;
        for (const rule of rules) {
            if (!(rule instanceof CSSFontFaceRule)) continue;
            const style = rule.style;
            const src = style.getPropertyValue('src')
                .replace(/url\((['"]?)([^'")]+)\1\)/g, (_, quote, url) => `url("${new URL(url, base).href}")`);
            faces.push({
                family: style.getPropertyValue('font-family').trim().replace(/^(['"])(.*)\1$/, '$2'),
                src,
                style: style.getPropertyValue('font-style') || 'normal',
                weight: style.getPropertyValue('font-weight') || 'normal',
                unicodeRange: style.getPropertyValue('unicode-range') || undefined,
            });
        }
    }
    return faces;
}

let engineWorker = null;
let facesSent = false;
// How long the worker's engine took for the last call answered, in ms.
let lastCallTime = null;
const decoder = new TextDecoder();

// A result whose drawing came as bytes: its `svg` is read from them when
// first asked for (never, for an answer the page no longer needs); with
// the lines' places, `svgLines` reads only the parts the page shows.
function withDrawing(result, bytes, lines) {
    let svg = null;
    Object.defineProperty(result, 'svg', {
        get() {
            svg ??= decoder.decode(bytes);
            return svg;
        },
        enumerable: true,
    });
    if (lines) Object.defineProperty(result, 'svgLines', { value: new PackedDrawing(bytes, lines, decoder) });
    return result;
}

// The engine in a worker: an object whose every method (but `then`, which
// would make it look like a promise) posts a call and resolves to its answer.
function workerEngine() {
    return new Promise((resolve, reject) => {
        let worker;
        try {
            worker = new Worker(WORKER_URL, { type: 'module' });
        } catch (error) {
            reject(error);
            return;
        }
        const calls = new Map();
        let nextId = 1;
        let started = false;
        const giveUp = (error) => {
            if (started) return;
            started = true;
            worker.terminate();
            reject(error);
        };
        const timer = setTimeout(() => giveUp(new Error('il motore non risponde')), WORKER_START_LIMIT_MS);
        worker.onerror = (event) => {
            event.preventDefault?.();
            giveUp(new Error(event.message || 'worker non avviato'));
        };
        worker.onmessage = ({ data }) => {
            if (data.started !== undefined) {
                clearTimeout(timer);
                if (!data.started) {
                    giveUp(new Error(data.error));
                    return;
                }
                started = true;
                if (data.module instanceof WebAssembly.Module) compiledModule = data.module;
                if (typeof data.at === 'number') {
                    performance.mark('neumora:worker-compiling', { startTime: data.begun - performance.timeOrigin });
                    performance.mark('neumora:worker-started', { startTime: data.at - performance.timeOrigin });
                }
                resolve(new Proxy({}, {
                    get(target, name) {
                        if (typeof name !== 'string' || name === 'then') return undefined;
                        return (...args) => new Promise((done, fail) => {
                            const id = nextId;
                            nextId += 1;
                            calls.set(id, { done, fail });
                            worker.postMessage({ id, method: name, args });
                        });
                    },
                }));
                return;
            }
            const call = calls.get(data.id);
            if (!call) return;
            calls.delete(data.id);
            // The worker's own time for the call, for the benchmarks.
            if (typeof data.took === 'number') {
                performance.measure('neumora:worker', { end: performance.now(), duration: data.took });
                lastCallTime = data.took;
            }
            if ('error' in data) call.fail(new Error(data.error));
            else call.done(data.svgBytes ? withDrawing(data.result, data.svgBytes, data.lines) : data.result);
        };
        performance.mark('neumora:worker-asked');
        worker.postMessage({ start: true });
        engineWorker = worker;
    });
}

// Gives the worker the page's faces, and the family lists to load at once.
function sendFaces(families) {
    if (facesSent || !engineWorker) return;
    facesSent = true;
    engineWorker.postMessage({ faces: pageFaces(), families });
}

// Resolves to the engine; rejects when the module cannot be loaded. The
// engine may be started before the page's style sheets are in (from the
// page's head); the editor then calls again with the family lists the first
// drawing measures with, once the sheets are in: a worker gets the page's
// faces then and loads those families while the module compiles. Text is
// measured in a worker only after that call.
export function loadEngine({ families = null } = {}) {
    if (!enginePromise) {
        const canTry = typeof Worker === 'function' && typeof OffscreenCanvas === 'function';
        const inPage = () => {
            engineThread = 'page';
            return inPageEngine();
        };
        enginePromise = (canTry ? workerEngine().then((engine) => {
            engineThread = 'worker';
            return engine;
        }, (error) => {
            console.warn('Motore nel thread della pagina:', error.message);
            return inPage();
        }) : inPage()).then((engine) => {
            engineInstance = engine;
            return engine;
        });
    }
    if (families) sendFaces(families);
    return enginePromise;
}

// A second instance on the page's own thread, beside the worker's, for
// redraws short enough to be done within a keystroke's own task: their
// drawing then reaches the screen with the keystroke's echo, where an answer
// from the worker comes a frame or more later. Loaded on demand (after the
// first drawing); resolves to null when it cannot be, and the worker does
// every redraw. Where the engine already runs on the page's thread, that
// one is it.
let pageInstance = null;
let pageLoading = null;
const pageListeners = [];

// Calls `listener(engine)` once the instance on the page's thread has loaded
// (at once when it has).
export function whenPageEngineLoaded(listener) {
    if (pageInstance) listener(pageInstance);
    else pageListeners.push(listener);
}

export function loadPageEngine() {
    if (!pageLoading) {
        pageLoading = (enginePromise ?? Promise.reject(new Error('motore non avviato')))
            .then(() => (engineThread === 'page' ? engineInstance : inPageEngine()))
            .then((engine) => {
                pageInstance = engine;
                if (engine) for (const listener of pageListeners) listener(engine);
                return engine;
            }, (error) => {
                console.warn('Motore non disponibile nel thread della pagina:', messageOf(error));
                return null;
            });
    }
    return pageLoading;
}

// The engine on the page's thread once it has loaded, else null.
export function loadedPageEngine() {
    return pageInstance;
}

function messageOf(error) {
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
}

// Where the loaded engine runs: 'worker' or 'page' (null before it has loaded).
export function loadedEngineThread() {
    return engineThread;
}

// How long the engine in the worker took for the call answered last, in
// milliseconds (its own time, without the messages); null before any.
export function lastWorkerCallTime() {
    return lastCallTime;
}

// The engine once it has loaded, else null.
export function loadedEngine() {
    return engineInstance;
}
