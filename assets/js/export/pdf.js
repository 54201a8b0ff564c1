// PDF documents of the chant in vector form: the PDF writer (jsPDF) with its
// SVG drawer (svg2pdf.js) turns each drawing into paths and real text, in the
// faces the drawing uses, embedded.

import { facesOfTexts, trueTypeFace, numericWeight } from './faces.js';
import { MM_PER_UNIT, whileAttached } from './pages.js';

export const PDF_WRITER_NAME = 'jsPDF';
const PDF_WRITER_ADDRESS = 'lib/jspdf.umd.min.js';
const SVG_DRAWER_ADDRESS = 'lib/svg2pdf.umd.min.js';

// Only the faces the drawings use go into the document; compressed streams
// keep it small.
const DOCUMENT = { unit: 'mm', compress: true, putOnlyUsedFonts: true };

const loads = new Map();

// A script the site serves, loaded on first use rather than with the page
// (the PDF writer alone is 420 KB of script to parse at start-up): resolves
// to what found() then finds on the window, or rejects with "NAME non
// disponibile". A failed load is tried again on the next use.
function library(address, name, found) {
    const ready = found();
    if (ready) return Promise.resolve(ready);
    if (!loads.has(address)) {
        const load = new Promise((resolve, reject) => {
            const missing = () => reject(new Error(`${name} non disponibile`));
            const script = document.createElement('script');
            script.src = address;
            script.onload = () => (found() ? resolve(found()) : missing());
            script.onerror = missing;
            document.head.appendChild(script);
        });
        load.catch(() => { loads.delete(address); });
        loads.set(address, load);
    }
    return loads.get(address);
}

// The PDF writer's document class, or null when it cannot be loaded.
export async function pdfWriter() {
    const writer = () => (typeof window.jspdf?.jsPDF === 'function' ? window.jspdf.jsPDF : null);
    try {
        return await library(PDF_WRITER_ADDRESS, PDF_WRITER_NAME, writer);
    } catch {
        return null;
    }
}

// The SVG drawer (it works on the writer, loaded before it).
function svgDrawer() {
    return library(SVG_DRAWER_ADDRESS, 'svg2pdf.js', () => window.svg2pdf?.svg2pdf ?? null);
}

// The writer's name for a face's style and weight, as the SVG drawer asks
// for it.
function styleKey(style, weight) {
    const italic = style === 'italic';
    if (weight === 400) return italic ? 'italic' : 'normal';
    if (weight === 700 && !italic) return 'bold';
    return `${style}${weight}`;
}

// Puts the faces the drawings' texts use into the document and makes every
// text name its face exactly as the document knows it. A text in a face the
// page does not serve keeps its family: the drawer then uses one of the
// writer's own faces.
async function embedFaces(doc, drawings) {
    const assigned = drawings.flatMap((drawing) => facesOfTexts(drawing));
    // Each drawing's faces are found afresh: the same face is known by its
    // family, style and weight.
    const keyOf = (face) => `${face.key}|${face.style}|${numericWeight(face.weight)}`;
    const registered = new Set();
    for (const [, face] of assigned) {
        if (!face || registered.has(keyOf(face))) continue;
        const { base64 } = await trueTypeFace(face);
        const file = `face-${registered.size}.ttf`;
        doc.addFileToVFS(file, base64);
        doc.addFont(file, face.family, styleKey(face.style, numericWeight(face.weight)), undefined, 'Identity-H');
        registered.add(keyOf(face));
    }
    for (const [el, face] of assigned) {
        if (!face) continue;
        el.setAttribute('font-family', face.family);
        el.setAttribute('font-style', face.style);
        el.setAttribute('font-weight', String(numericWeight(face.weight)));
        el.style.removeProperty('font-family');
        el.style.removeProperty('font-style');
        el.style.removeProperty('font-weight');
    }
}

const nextFrame = () => new Promise((resolve) => setTimeout(resolve, 0));

// Draws each drawing (an svg element whose width and height are in drawing
// units) on a page of its own size; onPage(done, count) follows the work.
// Resolves to the document's bytes.
export async function vectorPdf(JsPdf, drawings, onPage = () => {}) {
    const svg2pdf = await svgDrawer();
    const sizes = drawings.map((drawing) => {
        const width = parseFloat(drawing.getAttribute('width'));
        const height = parseFloat(drawing.getAttribute('height'));
        if (!drawing.hasAttribute('viewBox')) drawing.setAttribute('viewBox', `0 0 ${width} ${height}`);
        return [width * MM_PER_UNIT, height * MM_PER_UNIT];
    });
    const orientation = ([w, h]) => (w > h ? 'landscape' : 'portrait');
    const doc = new JsPdf({ ...DOCUMENT, orientation: orientation(sizes[0]), format: sizes[0] });
    await embedFaces(doc, drawings);
    for (let i = 0; i < drawings.length; i += 1) {
        const [width, height] = sizes[i];
        if (i > 0) doc.addPage([width, height], orientation(sizes[i]));
        // The drawer reads styles from the document: the drawing is attached
        // out of sight while it is drawn.
        await whileAttached(drawings[i], (drawing) => svg2pdf(drawing, doc, { x: 0, y: 0, width, height }));
        onPage(i + 1, drawings.length);
        await nextFrame();
    }
    return doc.output('arraybuffer');
}
