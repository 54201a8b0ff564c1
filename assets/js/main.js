// Start-up of the editor page: starts loading the engine, fills the text box
// with the sample hymn (or the file the desktop program was started on),
// attaches the handlers the first drawing needs and draws the preview as
// soon as the engine is ready and the page has been shown. The rest of the
// editor (files, recovery, problem list, links between drawing and text,
// exports, dialogs) is loaded after the first drawing: evaluating its
// scripts held the page's thread for about a tenth of a second in the
// desktop window, just when the first drawing was due. Input meant for it
// before then is held and replayed (held-input.js).

import { userSettings, showSettings, wireSettings } from './settings.js';
import {
    updatePreview, refreshPreview, attachEngine, engineUnavailable, renderCount, drawn, drawnText,
    followPreviewWidth,
} from './preview.js';
import { loadEngine, loadPageEngine } from './engine.js';
import { chantFont, loadCurrentFaces, redrawWhenFacesLoad } from './fonts.js';
import { wirePaste } from './paste.js';
import { HeldInput } from './held-input.js';
import { FirstDrawingEngine, textAtStart } from './first-drawing.js';

// The engine's module is fetched and compiled while the page is set up, and
// the faces the first drawing measures with are loaded meanwhile.
const engineLoading = loadEngine({ families: [chantFont(), userSettings.font] });

// How long the rest of the editor waits for the first drawing at most.
const REST_AT_LATEST_MS = 3000;

// The controls whose handlers come with the rest of the editor.
const LATER_CONTROLS = [
    '#lnkShowText', '#lnkCredits', '#lnkOpenGabc', '#lnkSaveGabc', '#open-gabc', '#lnkCopyGabc',
    '#lnkDownloadGabc', '#export-png-full', '#export-png-cropped', '#export-svg-cropped',
    '#export-pdf-full', '#export-pdf-cropped',
].join(', ');

// A link that acts in the page instead of navigating.
function onLinkClick(id, action) {
    const link = document.getElementById(id);
    if (!link) return;
    link.addEventListener('click', (event) => {
        event.preventDefault();
        action();
    });
}

// The rest of the editor; resolves once every handler is attached. The text
// box's text at start tells what was typed before then; lastRender() gives
// the latest drawing's text and problems.
async function wireTheRest(startText, lastRender) {
    const [{ wireEditing }, { wireExports }, { showCredits, showTextModal }] = await Promise.all([
        import('./editing.js'), import('./exports.js'), import('./dialogs.js'),
    ]);
    wireEditing({ startText, lastRender: lastRender() });
    wireExports();
    onLinkClick('lnkShowText', showTextModal);
    onLinkClick('lnkCredits', showCredits);
}

function start() {
    performance.mark('neumora:editor-started');
    const held = new HeldInput(LATER_CONTROLS);
    held.start();
    const editor = document.getElementById('editor');
    // The text the editor opens on: the sample, or in the desktop window the
    // file the program was started on, put in before the editor ran
    // (first-ask.js). What was typed since is an edit like any other.
    let startText = null;
    const placed = textAtStart().then((text) => { startText = text ?? ''; });
    if (editor) editor.addEventListener('input', () => updatePreview());
    // The problem list comes later: it is given what was drawn last.
    let lastRender = null;
    document.addEventListener('neumora-rendered', (event) => { lastRender = event.detail; });

    showSettings();
    wireSettings({
        redraw: () => updatePreview(),
        fontChanged: () => { loadCurrentFaces(); },
    });
    // A paste cannot wait: a long one is put in by the page at once.
    wirePaste();

    // The engine can draw once its module is in and the faces it measures
    // with are loaded; a face that loads later redraws what is shown.
    // The start-up's steps, marked for the benchmarks.
    engineLoading.then(() => performance.mark('neumora:engine-loaded'), () => {});
    const facesLoading = loadCurrentFaces().then(() => { performance.mark('neumora:faces-loaded'); });
    const engineReady = Promise.all([engineLoading, facesLoading]).then(([engine]) => {
        performance.mark('neumora:engine-ready');
        return engine;
    });
    engineReady.catch(engineUnavailable);
    // In the desktop window the program makes the first drawing; the page's
    // engine every one after it.
    const host = window.neumoraHost;
    let firstEngine = null;
    if (host && typeof host.firstDrawing === 'function') {
        firstEngine = new FirstDrawingEngine(host, engineReady, facesLoading, () => updatePreview());
        attachEngine(firstEngine);
    } else {
        engineReady.then(attachEngine, () => {});
    }
    redrawWhenFacesLoad(refreshPreview);
    followPreviewWidth();

    // The first drawing comes once the page has been shown (the window never
    // waits for the engine); the engine then draws as soon as it is ready.
    // The desktop program's drawing is asked for at once.
    // A keystroke or setting change before then is drawn the same way. The
    // rest of the editor follows the first drawing, or the engine's failure.
    // An engine or a face that never answers must not keep saving and the
    // recovery away: the rest comes after a few seconds in any case.
    let firstDrawingDone;
    const firstDrawing = new Promise((resolve) => { firstDrawingDone = resolve; });
    engineReady.catch(firstDrawingDone);
    setTimeout(firstDrawingDone, REST_AT_LATEST_MS);
    const drawFirst = () => updatePreview().then(() => {
        performance.mark('neumora:first-drawing');
        // The frame that puts it on the screen begins.
        requestAnimationFrame(() => performance.mark('neumora:first-drawing-frame'));
        firstDrawingDone();
        // Short redraws are then done on the page's thread (preview.js).
        loadPageEngine();
    });
    if (firstEngine) {
        // The program's answer comes over its channel while the page is
        // being shown: it is asked at once (or was, before the editor ran).
        placed.then(drawFirst);
    } else {
        requestAnimationFrame(() => setTimeout(() => {
            performance.mark('neumora:page-shown');
            drawFirst();
        }, 0));
    }
    const wired = Promise.all([firstDrawing, placed])
        .then(() => wireTheRest(startText, () => lastRender))
        .catch((error) => console.error('Editor non caricato del tutto:', error))
        .finally(() => {
            performance.mark('neumora:wired');
            held.release();
        });

    // Until then, the desktop host's questions are answered here: an edit
    // is unsaved, and saving or keeping it waits for the files' own code.
    const standIn = {
        hasUnsavedEdits: () => editor !== null && startText !== null && editor.value !== startText,
        saveFile: () => wired.then(() => window.neumoraEditor !== standIn && window.neumoraEditor.saveFile()),
        keepNow: () => wired.then(() => window.neumoraEditor !== standIn && window.neumoraEditor.keepNow()),
    };
    window.neumoraEditor = standIn;

    // Hooks for the browser tests and the export code:
    //   userSettings  the live settings record;
    //   updatePreview asks for a redraw; resolves once the preview shows it
    //                 (or a later one);
    //   drawn()       resolves once the preview shows the drawing (or message)
    //                 of the latest text and settings;
    //   engineReady   resolves to the engine once it can draw (rejects when the
    //                 module cannot be loaded);
    //   wired         resolves once every control's handler is attached (the
    //                 files, exports and dialogs come after the first drawing);
    //   renderCount   renders shown so far (drawing, placeholder or error); a
    //                 render overtaken by a newer request is not shown and
    //                 not counted;
    //   shownText     the text box's text the shown drawing was made from;
    //   firstDrawingMatched  in the desktop window, whether the page's
    //                 engine drew the first text as the program did (null
    //                 until it has, or elsewhere);
    //   programText   in the desktop window, the text of the program's
    //                 drawing shown first (null when none was shown).
    window.neumora = {
        userSettings,
        updatePreview,
        drawn,
        engineReady,
        wired,
        get renderCount() {
            return renderCount();
        },
        get shownText() {
            return drawnText();
        },
        get firstDrawingMatched() {
            return firstEngine ? firstEngine.matched : null;
        },
        get programText() {
            return firstEngine ? firstEngine.programText : null;
        },
    };
}

start();
