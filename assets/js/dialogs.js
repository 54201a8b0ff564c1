// The credits dialog and the extracted-text dialog. Each opening adds a new
// dialog on top of any already open; "Chiudi", or a click on the dark layer
// outside the box, removes that dialog only. The look follows the mode that
// is on when the dialog opens.

import { isDarkMode } from './settings.js';
import { loadEngine, loadedEngine } from './engine.js';

function element(tag, className, text) {
    const el = document.createElement(tag);
    if (className) el.className = className;
    if (text !== undefined) el.textContent = text;
    return el;
}

function externalLink(href, text) {
    const a = element('a', '', text);
    a.href = href;
    a.target = '_blank';
    a.rel = 'noopener';
    return a;
}

// A layer over the whole window holding box; returns the function that
// closes it.
function openLayer(layerClass, box) {
    const layer = element('div', `modal-layer ${layerClass}`);
    layer.appendChild(box);
    const close = () => layer.remove();
    layer.addEventListener('click', (event) => {
        if (event.target === layer) close();
    });
    document.body.appendChild(layer);
    return { layer, close };
}

function closeButton(className, close) {
    const button = element('button', className, 'Chiudi');
    button.type = 'button';
    button.addEventListener('click', close);
    return button;
}

// What Neumora is, under which licence, and whose work it carries: the faces
// the page serves and the libraries the program is built on.
const CREDITED_FACES = [
    ['EB Garamond 12', '© 2010–2012 Georg Duffner', 'SIL Open Font License 1.1',
        'https://openfontlicense.org/'],
    ['P052 (URW Base 35)', '© 2015 URW Software; © 2013–2014 (URW)++ Design & Development',
        'GNU AGPL v3 con eccezione per i caratteri', 'https://www.gnu.org/licenses/agpl-3.0.html'],
];

const CREDITED_LIBRARIES = [
    'jsPDF (licenza MIT): i file PDF della pagina',
    'GTK 4, GLib e WebKitGTK (GNU LGPL): la finestra del programma',
    'Brotli (licenza MIT): le risorse compresse nel programma',
    'FreeType (FreeType License), HarfBuzz e Fontconfig (licenze MIT): il testo nella resa da riga di comando',
    'Emscripten (licenze MIT e University of Illinois/NCSA): il motore compilato in WebAssembly',
];

function creditsSection(title, items) {
    const section = element('div', 'credits-section');
    section.appendChild(element('h4', 'credits-heading', title));
    const list = element('ul', 'credits-list');
    for (const item of items) list.appendChild(item);
    section.appendChild(list);
    return section;
}

export function showCredits() {
    const box = element('div', 'credits-box');
    if (isDarkMode()) box.classList.add('is-dark');

    box.appendChild(element('div', 'credits-name', 'Neumora'));

    box.appendChild(element('p', 'credits-about',
        'Editor di canto gregoriano: si scrive il canto in notazione GABC e lo si vede '
        + 'subito in notazione quadrata, pronto da stampare o da esportare in PNG, SVG e PDF. '
        + 'Le forme dei neumi sono disegnate da Neumora stesso.'));

    const licence = element('p', 'credits-licence', 'Distribuito con licenza ');
    licence.appendChild(externalLink('https://www.gnu.org/licenses/gpl-3.0.html', 'GNU GPL v3'));
    licence.appendChild(document.createTextNode('.'));
    box.appendChild(licence);

    box.appendChild(creditsSection('Caratteri del testo', CREDITED_FACES.map(([face, authors, name, href]) => {
        const item = element('li', '', `${face}, ${authors}: `);
        item.appendChild(externalLink(href, name));
        return item;
    })));
    box.appendChild(creditsSection('Librerie', CREDITED_LIBRARIES.map((text) => element('li', '', text))));

    const { close } = openLayer('credits-layer', box);
    box.appendChild(closeButton('credits-close', close));
}

// Opens the extracted-text dialog with the lyrics of the text box as it
// stands (neither the header filtering nor the verse grouping of the preview
// applies here).
export function showTextModal() {
    const gabc = document.getElementById('editor')?.value ?? '';
    const open = async (engine) => {
        try {
            openTextDialog(await engine.extractTextFromGabc(gabc));
        } catch (error) {
            console.error('Errore estrazione testo:', error);
        }
    };
    // Opens at once when the engine is there; otherwise as soon as it is.
    const engine = loadedEngine();
    if (engine) open(engine);
    else loadEngine().then(open, (error) => console.error('Errore estrazione testo:', error));
}

function openTextDialog(text) {
    const box = element('div', 'text-box');
    if (isDarkMode()) box.classList.add('is-dark');

    box.appendChild(element('h3', '', 'Testo Estratto dal GABC'));

    const area = element('textarea');
    area.readOnly = true;
    area.value = text;
    box.appendChild(area);

    const actions = element('div', 'text-box-actions');
    box.appendChild(actions);

    const { layer, close } = openLayer('text-layer', box);
    layer.id = 'text-modal';
    actions.appendChild(closeButton('text-close', close));
}
