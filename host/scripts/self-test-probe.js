// Self-test only (NEUMORA_SELF_TEST): the body of an async function that
// describes the page as shown, for the desktop smoke test's report.
const preview = document.getElementById('chant-preview');
const svg = preview && preview.querySelector('svg');
// The drawing's lines are on sheets of their own beside its root.
const texts = (selector) => (svg ? [...preview.querySelectorAll(`svg ${selector}`)].map((el) => el.textContent) : []);
const editor = document.getElementById('editor');
const host = window.neumoraHost;
let greeting = null;
try {
    greeting = host ? await host.greet('Neumora') : null;
} catch (error) {
    greeting = `error: ${error.message}`;
}
// The message a rejected call carries, or what it resolved to.
const outcome = async (call) => {
    try {
        return { resolved: await call() };
    } catch (error) {
        return { rejected: error instanceof Error ? error.message : `not an Error: ${String(error)}` };
    }
};
const channel = host
    ? {
          refusedFileUrl: await outcome(() => host.openUrl('file:///etc/passwd')),
          copyText: await outcome(() => host.copyText('Neumora')),
          damagedSave: await outcome(() =>
              host.saveFile({
                  name: 'canto.png',
                  description: 'Immagine PNG',
                  mimeType: 'image/png',
                  extensions: ['png'],
                  base64: 'not base64!',
              })),
          // The program draws the page's first drawing only.
          secondFirstDrawing: await outcome(() =>
              host.firstDrawing({ text: '(c4) a(g)', settings: {}, width: 500, dark: false })),
          unknownCommand: await outcome(() =>
              window.webkit.messageHandlers.neumora.postMessage({ command: 'deleteEverything' })),
      }
    : null;
// Whether the page's engine, once ready, drew the first text as the program
// did (its first drawing): null where the page drew it itself.
let firstDrawingMatched = window.neumora ? window.neumora.firstDrawingMatched : null;
if (window.neumora && window.neumoraHost && typeof window.neumoraHost.firstDrawing === 'function') {
    try {
        await window.neumora.engineReady;
        for (let waited = 0; firstDrawingMatched === null && waited < 10000; waited += 50) {
            await new Promise((resolve) => setTimeout(resolve, 50));
            firstDrawingMatched = window.neumora.firstDrawingMatched;
        }
    } catch (error) {
        firstDrawingMatched = `error: ${error.message}`;
    }
}
const navigation = performance.getEntriesByType('navigation')[0];
let engineThread = null;
try {
    engineThread = (await import('./js/engine.js')).loadedEngineThread();
} catch (error) {
    engineThread = `error: ${error.message}`;
}
// The engine's module as fetch() sees it: typed in its headers, so that it
// compiles while it downloads instead of being fetched again whole.
const wasmStreaming = { contentType: null, compiled: false, error: null };
try {
    const response = await fetch('engine/neumora.wasm');
    wasmStreaming.contentType = response.headers.get('content-type');
    await WebAssembly.compileStreaming(response);
    wasmStreaming.compiled = true;
} catch (error) {
    wasmStreaming.error = String(error);
}
return {
    // Milliseconds since the page's navigation started.
    pageTiming: {
        domContentLoaded: navigation ? Math.round(navigation.domContentLoadedEventEnd) : null,
        load: navigation ? Math.round(navigation.loadEventEnd) : null,
        probe: Math.round(performance.now()),
    },
    // When the navigation started (wall clock), and the start-up's steps
    // the page marks (milliseconds since then).
    timeOrigin: Math.round(performance.timeOrigin),
    marks: Object.fromEntries(performance.getEntriesByType('mark')
        .filter((mark) => mark.name.startsWith('neumora:'))
        .map((mark) => [mark.name, Math.round(mark.startTime)])),
    // The first steps of the render cycle the page measures (the engine's
    // call, the worker's own time, showing it), as [name, start, duration].
    measures: performance.getEntriesByType('measure')
        .filter((measure) => measure.name.startsWith('neumora:'))
        .slice(0, 8)
        .map((measure) => [measure.name, Math.round(measure.startTime), Math.round(measure.duration)]),
    documentTitle: document.title,
    locationHref: location.href,
    svgTextCount: preview ? preview.querySelectorAll('svg text').length : 0,
    firstLyrics: texts('text.lyric').slice(0, 6),
    dropCaps: texts('text.dropCap'),
    annotations: texts('text.annotation'),
    editorLength: editor ? editor.value.length : -1,
    renderCount: window.neumora ? window.neumora.renderCount : 0,
    // Where the chant engine runs: 'worker' or 'page'.
    engineThread,
    firstDrawingMatched,
    // The text the program drew for the page's first drawing.
    programText: window.neumora ? window.neumora.programText : null,
    wasmStreaming,
    previewMessage: preview && !svg ? preview.textContent : null,
    hostFrozen: Boolean(host) && Object.isFrozen(host),
    greeting,
    channel,
};
