// Loaded first in the page's head, apart from the editor's own scripts:
// starts the chant engine (its worker, which fetches and compiles the
// module) as soon as the page begins to load, and asks the desktop program
// for the file it was started on. A classic script, run as soon
// as it is in: a module script would wait for its turn among the page's
// modules, and the worker would be asked for only after the page's first
// layout (about a fifth of a second in the desktop window, during which its
// loads wait too).
// The page's start-up steps, marked for the benchmarks.
performance.mark('neumora:head-script');
document.addEventListener('DOMContentLoaded', () => performance.mark('neumora:content-loaded'));
import('./engine.js')
    .then(({ loadEngine }) => loadEngine())
    .catch(() => {
        // The editor reports it when it asks for the engine itself.
    });
// In the desktop window, the file the program was started on is asked for
// now too: its answer is in by the time the editor's first module runs,
// which draws it rather than the sample (files.js takes the answer).
(() => {
    const host = window.neumoraHost;
    if (!host || typeof host.startFile !== 'function') return;
    const answer = host.startFile().then((reply) => ({ reply, error: null }), (error) => ({ reply: null, error }));
    Object.defineProperty(window, 'neumoraStartFile', { value: answer, writable: false, configurable: false });
})();
