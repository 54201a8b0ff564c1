// The editor's help around the text box: the problem list, the links between
// drawing and text, opening and saving files, the recovery of unsaved text,
// and long pastes.

import { wireProblems } from './problems.js';
import { wireLinking } from './linking.js';
import { wireFiles, hasUnsavedEdits, saveFile } from './files.js';
import { wireRecovery, keepNow } from './recovery.js';
import { wirePaste } from './paste.js';

export function wireEditing() {
    wireProblems();
    wireLinking();
    wireFiles();
    wireRecovery();
    wirePaste();
    // What the desktop host and its self-test call into: the question before
    // closing, saving, the last copy before the window goes.
    window.neumoraEditor = {
        hasUnsavedEdits,
        saveFile,
        keepNow,
    };
}
