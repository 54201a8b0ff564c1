// The two PDF layouts: the chant on an A4 page inside the margins, and a page
// of the chant's own size.

export const PDF_WRITER_NAME = 'jsPDF';

const A4 = { width: 210, height: 297 };
const MARGIN = 15;
// Millimetres per pixel at 96 pixels per inch.
const MM_PER_PX = 0.264583;
// The writer stores the bitmap's pixels decoded; compressing the document
// keeps it near the PNG's own size (uncompressed, fifty times that).
const DOCUMENT = { unit: 'mm', compress: true };

// The PDF writer's document class, or null when the writer is not loaded.
export function pdfWriter() {
    const writer = window.jspdf;
    return writer && typeof writer.jsPDF === 'function' ? writer.jsPDF : null;
}

// Where a drawing of the given size goes on the A4 page (mm): as large as the
// area inside the margins allows, top-aligned and centred across.
export function a4Placement(width, height) {
    const areaWidth = A4.width - 2 * MARGIN;
    const areaHeight = A4.height - 2 * MARGIN;
    const ratio = width / height;
    let w;
    let h;
    if (ratio > areaWidth / areaHeight) {
        w = areaWidth;
        h = areaWidth / ratio;
    } else {
        h = areaHeight;
        w = areaHeight * ratio;
    }
    return { x: MARGIN + (areaWidth - w) / 2, y: MARGIN, width: w, height: h };
}

// The page (mm) of a drawing of the given size in pixels.
export function croppedPage(width, height) {
    const w = width * MM_PER_PX;
    const h = height * MM_PER_PX;
    return { width: w, height: h, orientation: w > h ? 'landscape' : 'portrait' };
}

// A4 document with the PNG in place; its bytes.
export function a4Pdf(JsPdf, png, width, height) {
    const place = a4Placement(width, height);
    const doc = new JsPdf({ ...DOCUMENT, orientation: 'portrait', format: 'a4' });
    doc.addImage(png, 'PNG', place.x, place.y, place.width, place.height);
    return doc.output('arraybuffer');
}

// A document of the drawing's size with the PNG covering the page; its bytes.
export function croppedPdf(JsPdf, png, width, height) {
    const page = croppedPage(width, height);
    const doc = new JsPdf({ ...DOCUMENT, orientation: page.orientation, format: [page.width, page.height] });
    doc.addImage(png, 'PNG', 0, 0, page.width, page.height);
    return doc.output('arraybuffer');
}
