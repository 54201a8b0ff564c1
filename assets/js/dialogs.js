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

export function showCredits() {
    const box = element('div', 'credits-box');
    if (isDarkMode()) box.classList.add('is-dark');

    box.appendChild(element('div', 'credits-name', 'Neumora'));

    const licence = element('p', 'credits-licence', 'Distribuito con licenza ');
    licence.appendChild(externalLink('https://www.gnu.org/licenses/gpl-3.0.html', 'GNU GPL v3'));
    box.appendChild(licence);

    const about = element('p', 'credits-about',
        'This utility was developed within a research programme on the notation of chant: ');
    about.appendChild(element('em', '',
        'Programma di ricerca sulla notazione del canto liturgico'));
    about.appendChild(document.createTextNode(
        ' (progetto e finanziamento: riferimenti interni).'));
    box.appendChild(about);

    const site = element('p', 'credits-site');
    site.appendChild(externalLink('https://neumora.org', 'Sito del progetto'));
    box.appendChild(site);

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
