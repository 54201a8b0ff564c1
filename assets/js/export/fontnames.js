// The family name a font file gives itself, read from its naming table.

const TYPOGRAPHIC_FAMILY = 16;
const FAMILY = 1;
const WINDOWS = 3;
const MACINTOSH = 1;

function tableOffset(view, tag) {
    const count = view.getUint16(4);
    for (let i = 0; i < count; i += 1) {
        const record = 12 + 16 * i;
        let name = '';
        for (let k = 0; k < 4; k += 1) name += String.fromCharCode(view.getUint8(record + k));
        if (name === tag) return view.getUint32(record + 8);
    }
    return -1;
}

function decode(view, start, length, platform) {
    let text = '';
    if (platform === WINDOWS) {
        for (let i = 0; i + 1 < length; i += 2) text += String.fromCharCode(view.getUint16(start + i));
    } else {
        for (let i = 0; i < length; i += 1) text += String.fromCharCode(view.getUint8(start + i));
    }
    return text;
}

// The typographic family name (else the family name) of a TrueType or
// OpenType file's bytes, or '' when the file has none.
export function familyNameOf(bytes) {
    try {
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        const table = tableOffset(view, 'name');
        if (table < 0) return '';
        const count = view.getUint16(table + 2);
        const strings = table + view.getUint16(table + 4);
        const found = new Map();
        for (let i = 0; i < count; i += 1) {
            const record = table + 6 + 12 * i;
            const platform = view.getUint16(record);
            const nameId = view.getUint16(record + 6);
            if (nameId !== FAMILY && nameId !== TYPOGRAPHIC_FAMILY) continue;
            if (platform !== WINDOWS && platform !== MACINTOSH) continue;
            const key = `${nameId}/${platform}`;
            if (found.has(key)) continue;
            const length = view.getUint16(record + 8);
            const offset = view.getUint16(record + 10);
            found.set(key, decode(view, strings + offset, length, platform));
        }
        for (const key of ['16/3', '1/3', '16/1', '1/1']) {
            if (found.get(key)) return found.get(key);
        }
        return '';
    } catch {
        return '';
    }
}
