// The export buttons (PNG, SVG, PDF) and the GABC copy and download links.
// Every export works on a copy of the drawing the preview shows, never draws
// again, and leaves the preview, the text box and the settings as they were.
// Each one starts from the current state by itself; none waits for another.

import { shownDrawing, createSafeWrapper, applySvgDropCapScale, applyAnnotationColors } from './export/wrapper.js';
import { embedFaces } from './export/faces.js';
import { loadSvgImage, imageToCanvas, canvasToPng } from './export/raster.js';
import { PDF_WRITER_NAME, pdfWriter, a4Pdf, croppedPdf } from './export/pdf.js';
import { saveFileWithPicker } from './export/save.js';
import { copyGabcToClipboard, downloadGabcFile } from './export/gabc.js';

export { copyGabcToClipboard, downloadGabcFile };

const NO_DRAWING = 'Nessuna anteprima da esportare!';
const EMPTY_CANVAS = 'Canvas vuoto';
const PNG_ERROR_PREFIX = 'Errore nella generazione del PNG: ';
const A4_PDF_ERROR_PREFIX = 'Errore durante la generazione del PDF: ';
const CROPPED_PDF_ERROR_PREFIX = 'Errore nella generazione del PDF: ';

const FULL_PADDING = 75;

const PNG_TYPE = ['Immagine PNG', { 'image/png': ['.png'] }];
const SVG_TYPE = ['File SVG', { 'image/svg+xml': ['.svg'] }];
const PDF_TYPE = ['File PDF', { 'application/pdf': ['.pdf'] }];

function messageOf(error) {
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
}

function save(bytes, blobType, name, [description, accept]) {
    return saveFileWithPicker(new Blob([bytes], { type: blobType }), name, description, accept);
}

// The shown drawing, or null after telling the user there is none.
function drawingToExport() {
    const drawing = shownDrawing();
    if (!drawing) alert(NO_DRAWING);
    return drawing;
}

// The shown drawing in print colours on a bitmap at twice its size:
// { canvas, width, height } in drawing units, or null after the user has
// been told why not.
async function rasterise(drawing, padding) {
    const { wrapper, width, height } = createSafeWrapper(drawing, padding, true);
    await embedFaces(wrapper);
    const image = await loadSvgImage(wrapper);
    if (!image) return null;
    const canvas = imageToCanvas(image, width, height);
    return canvas ? { canvas, width, height } : null;
}

async function exportPng(padding, name) {
    const drawing = drawingToExport();
    if (!drawing) return;
    try {
        const raster = await rasterise(drawing, padding);
        if (!raster) return;
        const png = await canvasToPng(raster.canvas);
        if (!png) {
            alert(PNG_ERROR_PREFIX + EMPTY_CANVAS);
            return;
        }
        await save(png, 'image/png', name, PNG_TYPE);
    } catch (error) {
        console.error('Errore:', error);
        alert(PNG_ERROR_PREFIX + messageOf(error));
    }
}

export function exportPNG() {
    return exportPng(FULL_PADDING, 'canto.png');
}

export function exportPNGCropped() {
    return exportPng(0, 'canto-ritagliato.png');
}

// The shown drawing as it is, with the initial at its shown size: the preview's
// colours, no background.
export async function exportSVGCropped() {
    const drawing = drawingToExport();
    if (!drawing) return;
    const copy = drawing.cloneNode(true);
    applySvgDropCapScale(copy, false, drawing);
    applyAnnotationColors(copy, false);
    const text = new XMLSerializer().serializeToString(copy);
    await save(text, 'image/svg+xml;charset=utf-8', 'canto-ritagliato.svg', SVG_TYPE);
}

// The steps both PDFs share: the writer, the drawing and its PNG. `checkEmpty`
// refuses an empty PNG before the writer sees it. Resolves to
// { JsPdf, png, width, height } or null when the user has been told why not.
async function pdfSource(checkEmpty) {
    const JsPdf = pdfWriter();
    if (!JsPdf) {
        alert(`Libreria ${PDF_WRITER_NAME} non disponibile`);
        return null;
    }
    const drawing = drawingToExport();
    if (!drawing) return null;
    const raster = await rasterise(drawing, 0);
    if (!raster) return null;
    const png = await canvasToPng(raster.canvas);
    if (checkEmpty && !png) {
        alert(CROPPED_PDF_ERROR_PREFIX + EMPTY_CANVAS);
        return null;
    }
    return { JsPdf, png: png || new Uint8Array(0), width: raster.width, height: raster.height };
}

export async function exportPDF() {
    let bytes;
    try {
        const source = await pdfSource(false);
        if (!source) return;
        bytes = a4Pdf(source.JsPdf, source.png, source.width, source.height);
    } catch (error) {
        console.error('Errore:', error);
        alert(A4_PDF_ERROR_PREFIX + messageOf(error));
        return;
    }
    await save(bytes, 'application/pdf', 'canto.pdf', PDF_TYPE);
}

export async function exportPDFCropped() {
    let bytes;
    try {
        const source = await pdfSource(true);
        if (!source) return;
        bytes = croppedPdf(source.JsPdf, source.png, source.width, source.height);
    } catch (error) {
        alert(CROPPED_PDF_ERROR_PREFIX + messageOf(error));
        return;
    }
    await save(bytes, 'application/pdf', 'canto-ritagliato.pdf', PDF_TYPE);
}

// [control id, action, is a link (its navigation is suppressed)]
const CONTROLS = [
    ['export-png-full', exportPNG, false],
    ['export-png-cropped', exportPNGCropped, false],
    ['export-svg-cropped', exportSVGCropped, false],
    ['export-pdf-full', exportPDF, false],
    ['export-pdf-cropped', exportPDFCropped, false],
    ['lnkCopyGabc', copyGabcToClipboard, true],
    ['lnkDownloadGabc', downloadGabcFile, true],
];

export function wireExports() {
    for (const [id, action, isLink] of CONTROLS) {
        const control = document.getElementById(id);
        if (!control) continue;
        control.addEventListener('click', (event) => {
            if (isLink) event.preventDefault();
            action();
        });
    }
}
