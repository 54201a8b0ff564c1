// Start-up of the editor page: starts loading the engine, fills the text box
// with the sample hymn, attaches every handler and draws the preview as soon
// as the engine is ready and the page has been shown.

import { SAMPLE_GABC } from './sample.js';
import { userSettings, showSettings, wireSettings } from './settings.js';
import {
    updatePreview, refreshPreview, attachEngine, engineUnavailable, renderCount, drawn, drawnText,
    followPreviewWidth,
} from './preview.js';
import { loadEngine, loadPageEngine } from './engine.js';
import { chantFont, loadCurrentFaces, redrawWhenFacesLoad } from './fonts.js';
import { showCredits, showTextModal } from './dialogs.js';
import { wireExports } from './exports.js';
import { wireEditing } from './editing.js';

// The engine's module is fetched and compiled while the page is set up, and
// the faces the first drawing measures with are loaded meanwhile.
const engineLoading = loadEngine({ families: [chantFont(), userSettings.font] });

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
    // The start-up's steps, marked for the benchmarks.
    engineLoading.then(() => performance.mark('neumora:engine-loaded'), () => {});
    const facesLoading = loadCurrentFaces().then(() => { performance.mark('neumora:faces-loaded'); });
    const engineReady = Promise.all([engineLoading, facesLoading]).then(([engine]) => {
        performance.mark('neumora:engine-ready');
        attachEngine(engine);
        return engine;
    });
    engineReady.catch(engineUnavailable);
    redrawWhenFacesLoad(refreshPreview);
    followPreviewWidth();

    // The first drawing comes once the page has been shown (the window never
    // waits for the engine); the engine then draws as soon as it is ready.
    // A keystroke or setting change before then is drawn the same way.
    requestAnimationFrame(() => setTimeout(() => {
        performance.mark('neumora:page-shown');
        updatePreview().then(() => {
            performance.mark('neumora:first-drawing');
            // Short redraws are then done on the page's thread (preview.js).
            loadPageEngine();
        });
    }, 0));

    // Hooks for the browser tests and the export code:
    //   userSettings  the live settings record;
    //   updatePreview asks for a redraw; resolves once the preview shows it
    //                 (or a later one);
    //   drawn()       resolves once the preview shows the drawing (or message)
    //                 of the latest text and settings;
    //   engineReady   resolves to the engine once it can draw (rejects when the
    //                 module cannot be loaded);
    //   renderCount   renders shown so far (drawing, placeholder or error); a
    //                 render overtaken by a newer request is not shown and
    //                 not counted;
    //   shownText     the text box's text the shown drawing was made from.
    window.neumora = {
        userSettings,
        updatePreview,
        drawn,
        engineReady,
        get renderCount() {
            return renderCount();
        },
        get shownText() {
            return drawnText();
        },
    };
}

start();
