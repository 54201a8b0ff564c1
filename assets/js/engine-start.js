// Loaded from the page's head, apart from the editor's own scripts: starts
// the chant engine (its worker and the compiling of its module) as soon as
// the page begins to load, instead of once every editor script is in.
import { loadEngine } from './engine.js';

loadEngine().catch(() => {
    // The editor reports it when it asks for the engine itself.
});
