// The chant engine, a WebAssembly module built from the C++ sources. It is
// loaded once; every caller shares the same instance.
//
// The import is dynamic so that a missing or broken module leaves the rest of
// the page working (the preview then shows why it cannot draw).

let enginePromise = null;
let engineInstance = null;

// Resolves to the engine; rejects when the module cannot be loaded.
export function loadEngine() {
    if (!enginePromise) {
        enginePromise = import('../engine/neumora.js')
            .then((module) => module.default())
            .then((engine) => {
                engineInstance = engine;
                return engine;
            });
    }
    return enginePromise;
}

// The engine once it has loaded, else null.
export function loadedEngine() {
    return engineInstance;
}
