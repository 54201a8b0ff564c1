// The editor's help around the text box: the problem list, the links between
// drawing and text, opening and saving files and the recovery of unsaved
// text. Long pastes are the start-up's own (paste.js).

import { wireProblems } from './problems.js';
import { wireLinking } from './linking.js';
import { wireFiles, hasUnsavedEdits, saveFile } from './files.js';
import { wireRecovery, keepNow } from './recovery.js';

// Attached after the first drawing: startText is the text box's text at
// start (what differs from it was typed since, and is unsaved); lastRender,
// the text and problems of the drawing shown, or null.
export function wireEditing({ startText, lastRender = null }) {
    wireProblems(lastRender);
    wireLinking();
    wireFiles(startText);
    wireRecovery();
    // What the desktop host and its self-test call into: the question before
    // closing, saving, the last copy before the window goes.
    window.neumoraEditor = {
        hasUnsavedEdits,
        saveFile,
        keepNow,
    };
}
