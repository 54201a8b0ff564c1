// The export buttons (PNG, SVG, PDF) and the GABC copy and download links.
// The images, the SVG file and the cropped PDF are copies of the drawing the
// preview shows; the A4 PDF is the same chant laid out again for the paper.
// Every export leaves the preview, the text box and the settings as they
// were, and each one starts from the current state by itself.

import { shownDrawing, createSafeWrapper } from './export/wrapper.js';
import { cullFarLines } from './preview.js';
import { embedFaces, embedFacesSelfContained } from './export/faces.js';
import { loadSvgImage, imageToCanvas, canvasToPng } from './export/raster.js';
import { withResolution } from './export/resolution.js';
import { PDF_WRITER_NAME, pdfWriter, vectorPdf } from './export/pdf.js';
import { a4Pages, DrawingUnavailable } from './export/pages.js';
import { withProgress } from './export/progress.js';
import { saveFileWithPicker } from './export/save.js';
import { copyGabcToClipboard, downloadGabcFile } from './export/gabc.js';

export { copyGabcToClipboard, downloadGabcFile };

const NO_DRAWING = 'Nessuna anteprima da esportare!';
const EMPTY_CANVAS = 'Canvas vuoto';
const PNG_ERROR_PREFIX = 'Errore nella generazione del PNG: ';
const SVG_ERROR_PREFIX = "Errore nella generazione dell'SVG: ";
const A4_PDF_ERROR_PREFIX = 'Errore durante la generazione del PDF: ';
const CROPPED_PDF_ERROR_PREFIX = 'Errore nella generazione del PDF: ';

const FULL_PADDING = 75;
// PNGs are made for print: 300 dots per inch of the drawing's size.
const PNG_DPI = 300;
const CSS_DPI = 96;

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

// Runs an export's work under the progress line; a failure is told with the
// export's own prefix. Resolves to the work's result, or null after a failure.
// The drawing's far lines, shown for the export, are left out again after it.
async function exporting(label, errorPrefix, work) {
    try {
        return await withProgress(label, work);
    } catch (error) {
        if (!(error instanceof DrawingUnavailable)) console.error('Errore:', error);
        alert(errorPrefix + messageOf(error));
        return null;
    } finally {
        cullFarLines();
    }
}

async function exportPng(padding, name) {
    const drawing = drawingToExport();
    if (!drawing) return;
    const png = await exporting('Esportazione PNG', PNG_ERROR_PREFIX, async () => {
        const { wrapper, width, height } = createSafeWrapper(drawing, padding, true);
        await embedFaces(wrapper);
        const image = await loadSvgImage(wrapper);
        if (!image) return null;
        const canvas = imageToCanvas(image, width, height, PNG_DPI / CSS_DPI);
        if (!canvas) return null;
        const bytes = await canvasToPng(canvas);
        if (!bytes) throw new Error(EMPTY_CANVAS);
        return withResolution(bytes, PNG_DPI);
    });
    if (png) await save(png, 'image/png', name, PNG_TYPE);
}

export function exportPNG() {
    return exportPng(FULL_PADDING, 'canto.png');
}

export function exportPNGCropped() {
    return exportPng(0, 'canto-ritagliato.png');
}

// The shown drawing as a file that needs nothing else: the preview's colours
// with no background, the titles above it as in the images, its own size
// (the preview's scale left out), and the faces its texts use inside it.
export async function exportSVGCropped() {
    const drawing = drawingToExport();
    if (!drawing) return;
    const text = await exporting('Esportazione SVG', SVG_ERROR_PREFIX, async () => {
        const { wrapper } = createSafeWrapper(drawing, 0, false, { background: false });
        for (const style of wrapper.querySelectorAll('style')) style.remove();
        await embedFacesSelfContained(wrapper);
        return new XMLSerializer().serializeToString(wrapper);
    });
    if (text) await save(text, 'image/svg+xml;charset=utf-8', 'canto-ritagliato.svg', SVG_TYPE);
}

// The PDF writer, or null after telling the user it is missing.
async function writerToUse() {
    const JsPdf = await pdfWriter();
    if (!JsPdf) alert(`Libreria ${PDF_WRITER_NAME} non disponibile`);
    return JsPdf;
}

const pagesDone = (report) => (done, count) => {
    if (count > 1) report(`pagina ${done} di ${count}`);
};

// The chant laid out for A4 paper, on as many pages as it needs.
export async function exportPDF() {
    const JsPdf = await writerToUse();
    if (!JsPdf || !drawingToExport()) return;
    const bytes = await exporting('Esportazione PDF A4', A4_PDF_ERROR_PREFIX, async (report) =>
        vectorPdf(JsPdf, await a4Pages(), pagesDone(report)));
    if (bytes) await save(bytes, 'application/pdf', 'canto.pdf', PDF_TYPE);
}

// The shown drawing on one page of its own size.
export async function exportPDFCropped() {
    const JsPdf = await writerToUse();
    if (!JsPdf) return;
    const drawing = drawingToExport();
    if (!drawing) return;
    const bytes = await exporting('Esportazione PDF', CROPPED_PDF_ERROR_PREFIX, async () => {
        const { wrapper } = createSafeWrapper(drawing, 0, true, { background: false });
        for (const style of wrapper.querySelectorAll('style')) style.remove();
        return vectorPdf(JsPdf, [wrapper]);
    });
    if (bytes) await save(bytes, 'application/pdf', 'canto-ritagliato.pdf', PDF_TYPE);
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
