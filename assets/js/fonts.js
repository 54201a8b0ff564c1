// Loading the faces the preview may show. The engine measures text through a
// canvas, which measures with whatever face is loaded at that moment: the
// faces are therefore loaded before the first render, and the preview is
// redrawn whenever a face finishes loading so that measuring and showing
// agree again.

import { userSettings } from './settings.js';

// Regular, italic and bold: the variants the drawing and the title block use.
const VARIANTS = ['normal 400', 'italic 400', 'normal 700'];

// The family list the preview shows the drawing's texts in (style.css), its
// names quoted as the style sheet quotes them: browsers give a custom
// property back with quotes of their own choosing (WebKit turns 'Garamond'
// into "Garamond"), and the list is part of the drawing and of what the
// desktop program is asked to draw with.
export function chantFont() {
    return getComputedStyle(document.body).getPropertyValue('--chant-font').trim()
        .replace(/"([^"']*)"/g, "'$1'");
}

// Loads the three variants of a family list; never rejects (a face that
// cannot load simply falls back, as it would when shown).
export function loadFaces(familyList) {
    if (!familyList || !document.fonts) return Promise.resolve();
    const loads = VARIANTS.map((variant) =>
        document.fonts.load(`${variant} 16px ${familyList}`).catch((error) => {
            console.warn('Font non caricato:', familyList, error);
        }));
    return Promise.all(loads).then(() => undefined);
}

// The faces of the current settings: the drawing's text family and the
// user's font (annotations, title block).
export function loadCurrentFaces() {
    return Promise.all([loadFaces(chantFont()), loadFaces(userSettings.font)]).then(() => undefined);
}

// A family name as written in a list, without its quotes.
export function unquote(name) {
    return name.trim().replace(/^(['"])(.*)\1$/, '$2').trim();
}

// The family names of a CSS family list, unquoted.
export function familyNames(list) {
    return (list || '').split(',').map(unquote).filter((name) => name !== '');
}

const lowerCase = (names) => names.map((name) => name.toLowerCase());

// Calls redraw() each time the document finishes loading faces the drawing
// is measured or shown in; the page's own faces (dialogs, labels) loading
// later change nothing in it.
export function redrawWhenFacesLoad(redraw) {
    if (!document.fonts) return;
    document.fonts.addEventListener('loadingdone', (event) => {
        const used = new Set(lowerCase([...familyNames(chantFont()), ...familyNames(userSettings.font)]));
        const faces = event.fontfaces || [];
        if (faces.some((face) => used.has(unquote(face.family).toLowerCase()))) redraw();
    });
}
