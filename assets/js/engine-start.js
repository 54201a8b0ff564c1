// Loaded first in the page's head, apart from the editor's own scripts:
// starts the chant engine (its worker, which fetches and compiles the
// module) as soon as the page begins to load. A classic script, run as soon
// as it is in: a module script would wait for its turn among the page's
// modules, and the worker would be asked for only after the page's first
// layout (about a fifth of a second in the desktop window, during which its
// loads wait too).
const engineModule = import('./engine.js');
engineModule.then(({ loadEngine }) => loadEngine()).catch(() => {
    // The editor reports it when it asks for the engine itself.
});

// The worker loads the faces the first drawing measures with as soon as the
// style sheet naming them is in, instead of once every editor script has
// loaded: the same family lists the editor asks for (main.js), which are
// then loaded already.
document.addEventListener('load', function onStyleSheet(event) {
    const link = event.target;
    if (!(link instanceof HTMLLinkElement) || link.rel !== 'stylesheet' || !document.body) return;
    document.removeEventListener('load', onStyleSheet, true);
    Promise.all([engineModule, import('./fonts.js'), import('./settings.js')])
        .then(([{ loadEngine }, { chantFont }, { userSettings }]) =>
            loadEngine({ families: [chantFont(), userSettings.font] }))
        .catch(() => {});
}, true);
