// Loaded first in the page's head, apart from the editor's own scripts:
// starts the chant engine (its worker, which fetches and compiles the
// module) as soon as the page begins to load. A classic script, run as soon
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
