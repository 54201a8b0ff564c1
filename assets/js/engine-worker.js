// The chant engine's own thread. The page sends { start } first; the worker
// answers { started } once the module is in and text can be measured here,
// with the compiled module where it can be sent.
// Then come the page's @font-face rules, with the family lists the first
// drawing measures with ({ faces, families }: taken at once, while the
// module may still compile), and calls: each { id, method, args } is
// answered with { id, result } or { id, error }, calling the module's
// function of that name (a drawing's SVG text comes as UTF-8 bytes,
// `svgBytes`, beside the rest of the result, with `lines`, where its staff
// lines lie in them: drawing-lines.js; the module's renderPreviewPacked
// gives them so).
//
// Text is measured with an OffscreenCanvas, which sees this worker's font
// set: before a render, the faces of the families it measures with are
// loaded, as the page loads them before its own first drawing.
//
// The module's two halves, its WebAssembly and the JavaScript that binds
// it, are asked for together as soon as this script runs, and the
// WebAssembly compiles as it arrives. A worker's loads pass through the
// page's thread, which is busy laying the page out while the editor starts:
// asked for one after the other (the binding's script first, which only
// then asks for the WebAssembly), each waited its own turn there.

const MODULE_URL = new URL('../engine/neumora.wasm', import.meta.url);
// When, on the wall clock, the module was asked for (the page's start-up marks).
const begun = performance.timeOrigin + performance.now();

// Compiles while it downloads where the server types it as WebAssembly;
// else from the whole download.
function compileModule() {
    return WebAssembly.compileStreaming(fetch(MODULE_URL, { credentials: 'same-origin' })).catch(async () => {
        const response = await fetch(MODULE_URL, { credentials: 'same-origin' });
        if (!response.ok) throw new Error(`${MODULE_URL.pathname}: ${response.status} ${response.statusText}`);
        return WebAssembly.compile(await response.arrayBuffer());
    });
}

const compiling = compileModule();
const binding = import('../engine/neumora.js');
// What makes the engine from the two, asked for with them.
const making = import('./engine-instance.js');
// Any may fail before start() awaits it; start() reports it then.
compiling.catch(() => {});
binding.catch(() => {});
making.catch(() => {});

// The engine, from the module compiled above.
async function createEngine() {
    const [{ default: createNeumora }, module, { engineFrom }] = await Promise.all([binding, compiling, making]);
    return engineFrom(createNeumora, module);
}

// Regular, italic and bold: the variants the drawing uses (as fonts.js).
const VARIANTS = ['normal 400', 'italic 400', 'normal 700'];

let engine = null;
const loadedLists = new Map();

function messageOf(error) {
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
}

function addFaces(faces) {
    for (const { family, src, style, weight, unicodeRange } of faces) {
        try {
            const descriptors = { style, weight };
            if (unicodeRange) descriptors.unicodeRange = unicodeRange;
            self.fonts.add(new FontFace(family, src, descriptors));
        } catch (error) {
            console.warn('Font non registrato nel motore:', family, messageOf(error));
        }
    }
}

// Loads the variants of a family list once; never rejects (a face that
// cannot load falls back, as it does when shown).
function loadFamilies(list) {
    if (!list) return Promise.resolve();
    if (!loadedLists.has(list)) {
        loadedLists.set(list, Promise.all(VARIANTS.map((variant) =>
            self.fonts.load(`${variant} 16px ${list}`).catch(() => undefined))));
    }
    return loadedLists.get(list);
}

async function start() {
    try {
        const canvas = new OffscreenCanvas(1, 1);
        if (!canvas.getContext('2d') || !self.fonts) throw new Error('nessuna misura del testo nel worker');
        engine = await createEngine();
        // When, on the wall clock, for the page's start-up marks; and the
        // compiled module, for the page's own instance (its code is shared,
        // optimised as the worker runs it).
        const message = { started: true, begun, at: performance.timeOrigin + performance.now() };
        try {
            self.postMessage({ ...message, module: await compiling });
        } catch {
            self.postMessage(message);
        }
    } catch (error) {
        self.postMessage({ started: false, error: messageOf(error) });
    }
}

async function call({ id, method, args }) {
    try {
        const fn = engine[method];
        if (typeof fn !== 'function') throw new Error(`il motore non ha la funzione ${method}`);
        // A settings record names the families the render measures with.
        const settings = args.find((arg) => arg && typeof arg === 'object');
        if (settings) await Promise.all([loadFamilies(settings.textFont), loadFamilies(settings.font)]);
        // A drawing goes as bytes, handed over rather than copied: the page
        // reads it only when it shows it, and an answer overtaken by newer
        // typing (a long chant's are, while the user types) then costs the
        // page's thread nothing. The engine gives them cut into its lines,
        // with where each one lies (drawing-lines.js): the page reads only
        // those it shows, and the drawing is never a string here.
        const packed = method === 'renderPreview';
        const start = performance.now();
        const result = packed ? engine.renderPreviewPacked(...args) : fn.apply(engine, args);
        const took = performance.now() - start;
        if (packed && result?.svgBytes) {
            const { svgBytes, lines, ...rest } = result;
            const buffers = [svgBytes.buffer, ...(lines ? Object.values(lines).map((list) => list.buffer) : [])];
            self.postMessage({ id, result: rest, svgBytes, lines: lines ?? undefined, took }, buffers);
            return;
        }
        self.postMessage({ id, result, took });
    } catch (error) {
        self.postMessage({ id, error: messageOf(error) });
    }
}

// Calls run one after the other, in the order they came.
let queue = Promise.resolve();
self.onmessage = ({ data }) => {
    if (data.start) {
        queue = queue.then(start);
        return;
    }
    if (data.faces) {
        // Before any call that follows; loaded while the module compiles.
        if (!self.fonts) return;
        addFaces(data.faces);
        for (const list of data.families ?? []) loadFamilies(list);
        return;
    }
    queue = queue.then(() => call(data));
};
