// The resolution a PNG prints at, written into the file as its pHYs chunk so
// that the image prints at the drawing's own size.

const INCH_IN_METRES = 0.0254;
const SIGNATURE_LENGTH = 8;
// Signature, then the IHDR chunk: length, type, 13 bytes of header, CRC.
const AFTER_HEADER = SIGNATURE_LENGTH + 4 + 4 + 13 + 4;

let crcTable = null;

function crc32(bytes) {
    if (!crcTable) {
        crcTable = new Uint32Array(256);
        for (let n = 0; n < 256; n += 1) {
            let c = n;
            for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
            crcTable[n] = c >>> 0;
        }
    }
    let crc = 0xffffffff;
    for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
}

// Positions of the file's chunks: [{ type, start, end }].
function chunks(png) {
    const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
    const found = [];
    for (let at = SIGNATURE_LENGTH; at + 12 <= png.length;) {
        const length = view.getUint32(at);
        const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
        found.push({ type, start: at, end: at + 12 + length });
        at += 12 + length;
    }
    return found;
}

// The PNG bytes `png` with `dpi` recorded (an old pHYs chunk is replaced).
export function withResolution(png, dpi) {
    const perMetre = Math.round(dpi / INCH_IN_METRES);
    const chunk = new Uint8Array(4 + 4 + 9 + 4);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, 9);
    chunk.set([0x70, 0x48, 0x59, 0x73], 4); // "pHYs"
    view.setUint32(8, perMetre);
    view.setUint32(12, perMetre);
    chunk[16] = 1; // the unit is the metre
    view.setUint32(17, crc32(chunk.subarray(4, 17)));

    const kept = chunks(png).filter((c) => c.type !== 'pHYs' && c.start >= AFTER_HEADER);
    const parts = [png.subarray(0, AFTER_HEADER), chunk, ...kept.map((c) => png.subarray(c.start, c.end))];
    const out = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
        out.set(part, at);
        at += part.length;
    }
    return out;
}
