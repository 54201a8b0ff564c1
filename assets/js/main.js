// Start-up of the editor page: fills the text box with the sample hymn,
// attaches every handler and draws the preview half a second later.

import { SAMPLE_GABC } from './sample.js';
import { userSettings, showSettings, wireSettings } from './settings.js';
import { updatePreview, refreshPreview, attachEngine, engineUnavailable, renderCount } from './preview.js';
import { loadEngine } from './engine.js';
import { loadCurrentFaces, redrawWhenFacesLoad } from './fonts.js';
import { showCredits, showTextModal } from './dialogs.js';
import { wireExports } from './exports.js';
import { wireEditing } from './editing.js';

// The first drawing waits this long, so that the window shows at once; any
// keystroke or setting change before then draws straight away.
const FIRST_RENDER_DELAY_MS = 500;

// A link that acts in the page instead of navigating.
function onLinkClick(id, action) {
    const link = document.getElementById(id);
    if (!link) return;
    link.addEventListener('click', (event) => {
        event.preventDefault();
        action();
    });
}

function start() {
    const editor = document.getElementById('editor');
    if (editor) {
        editor.value = SAMPLE_GABC;
        editor.addEventListener('input', () => updatePreview());
    }

    showSettings();
    wireSettings({
        redraw: () => updatePreview(),
        fontChanged: () => { loadCurrentFaces(); },
    });

    onLinkClick('lnkShowText', showTextModal);
    onLinkClick('lnkCredits', showCredits);
    // Their actions are attached by wireExports; here they only stay on the page.
    onLinkClick('lnkCopyGabc', () => {});
    onLinkClick('lnkDownloadGabc', () => {});
    wireExports();
    wireEditing();

    // The engine can draw once its module is in and the faces it measures
    // with are loaded; a face that loads later redraws what is shown.
    const engineReady = Promise.all([loadEngine(), loadCurrentFaces()]).then(([engine]) => {
        attachEngine(engine);
        return engine;
    });
    engineReady.catch(engineUnavailable);
    redrawWhenFacesLoad(refreshPreview);

    setTimeout(() => updatePreview(), FIRST_RENDER_DELAY_MS);

    // Hooks for the browser tests and the export code:
    //   userSettings  the live settings record;
    //   updatePreview redraws the preview now;
    //   engineReady   resolves to the engine once it can draw (rejects when the
    //                 module cannot be loaded);
    //   renderCount   renders finished so far (drawing, placeholder or error).
    window.neumora = {
        userSettings,
        updatePreview,
        engineReady,
        get renderCount() {
            return renderCount();
        },
    };
}

start();
