// The faces an exported drawing's texts are shown in. An exported drawing
// cannot reach the page's web fonts, so it carries the faces its texts use:
// as @font-face rules whose files are data: addresses (images and SVG files),
// or as the files themselves for the PDF writer. The rules are the page's own
// (style.css), so the export picks the same face the preview does.

import { SVG_NS } from './wrapper.js';
import { familyNames, unquote } from '../fonts.js';
import { familyNameOf } from './fontnames.js';
import { blobToBase64 } from './save.js';

// Face files already read, by address: promises of their bytes.
const fileCache = new Map();

export function numericWeight(weight) {
    if (weight === 'bold' || weight === 'bolder') return 700;
    const value = parseInt(weight, 10);
    return Number.isFinite(value) ? value : 400;
}

function isSlanted(style) {
    return style === 'italic' || style.startsWith('oblique');
}

// The page's @font-face rules (reachable style sheets only), as
// { family, key (the family lower-cased), style, weight, src, base }.
function pageFaceRules() {
    const faces = [];
    const visit = (rules, base) => {
        for (const rule of rules) {
            if (rule instanceof CSSFontFaceRule) {
                const style = rule.style;
                const family = unquote(style.getPropertyValue('font-family'));
                faces.push({
                    family,
                    key: family.toLowerCase(),
                    style: style.getPropertyValue('font-style').trim() || 'normal',
                    weight: style.getPropertyValue('font-weight').trim() || '400',
                    src: style.getPropertyValue('src'),
                    base,
                });
            } else if (rule.cssRules) {
                visit(rule.cssRules, base);
            }
        }
    };
    for (const sheet of document.styleSheets) {
        try {
            visit(sheet.cssRules, sheet.href || document.baseURI);
        } catch {
            // a sheet from elsewhere cannot be read; it defines none of ours
        }
    }
    return faces;
}

// The face of `faces` (one family) the browser would pick for a style and
// weight: the same slant first, then the nearest weight, heavier on a tie
// above the regular weight and lighter below it.
export function closestFace(faces, style, weight) {
    if (faces.length === 0) return null;
    const slanted = isSlanted(style);
    const sameSlant = faces.filter((face) => isSlanted(face.style) === slanted);
    const pool = sameSlant.length > 0 ? sameSlant : faces;
    const wanted = numericWeight(weight);
    let best = null;
    let bestDistance = Infinity;
    for (const face of pool) {
        const w = numericWeight(face.weight);
        const wrongSide = wanted > 400 ? w < wanted : w > wanted;
        const distance = Math.abs(w - wanted) + (wrongSide ? 0.5 : 0);
        if (distance < bestDistance) {
            best = face;
            bestDistance = distance;
        }
    }
    return best;
}

// The family list, style and weight a text or text part is drawn in, as its
// attributes or its style set them or as inherited.
function resolvedFont(el, root) {
    const resolved = (property) => {
        for (let node = el; node && node !== root.parentNode; node = node.parentElement) {
            const value = node.style?.getPropertyValue(property) || node.getAttribute(property);
            if (value) return value.trim();
        }
        return '';
    };
    return {
        families: resolved('font-family'),
        style: resolved('font-style') || 'normal',
        weight: resolved('font-weight') || '400',
    };
}

// The page face a text or text part resolves to: the first family of its
// list that the page defines, or null when it names none (a family before
// it is the system's own, which the page cannot hand on).
function faceOf(font, rules) {
    for (const name of familyNames(font.families)) {
        const family = rules.filter((rule) => rule.key === name.toLowerCase());
        if (family.length > 0) return closestFace(family, font.style, font.weight);
    }
    return null;
}

// Every text and text part of `root` that shows characters, with the page
// face it is drawn in: [[element, face or null]].
export function facesOfTexts(root) {
    const rules = pageFaceRules();
    const found = [];
    for (const el of root.querySelectorAll('text, tspan')) {
        if (!el.textContent.trim()) continue;
        found.push([el, faceOf(resolvedFont(el, root), rules)]);
    }
    return found;
}

function fetchBytes(address) {
    if (!fileCache.has(address)) {
        const read = fetch(address).then((response) => {
            if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
            return response.arrayBuffer();
        }).then((buffer) => new Uint8Array(buffer));
        // A failed read is tried again by the next export.
        read.catch(() => fileCache.delete(address));
        fileCache.set(address, read);
    }
    return fileCache.get(address);
}

// Bytes as base64 text, encoded by the browser.
const base64Of = (bytes) => blobToBase64(new Blob([bytes]));

const FONT_URL = /url\(\s*(['"]?)(.*?)\1\s*\)/g;
const FILE_TYPES = { otf: 'font/otf', ttf: 'font/ttf', woff: 'font/woff', woff2: 'font/woff2' };

function typeOf(address) {
    const extension = address.replace(/[?#].*$/, '').split('.').pop().toLowerCase();
    return FILE_TYPES[extension] || 'application/octet-stream';
}

// The rule's source list with every file replaced by its data: address.
async function embeddedSource(face) {
    const addresses = [...face.src.matchAll(FONT_URL)].map((match) => new URL(match[2], face.base).href);
    const data = await Promise.all(addresses.map(async (address) =>
        `data:${typeOf(address)};base64,${await base64Of(await fetchBytes(address))}`));
    let i = 0;
    return face.src.replace(FONT_URL, () => `url("${data[i++]}")`);
}

// The TrueType copy of the file the page ships for a face (the site holds
// one beside each file it serves), or null when the rule names no file.
function trueTypeAddress(face) {
    const urls = [...face.src.matchAll(FONT_URL)];
    if (urls.length === 0) return null;
    const shipped = new URL(urls[urls.length - 1][2], face.base).href;
    return shipped.replace(/\.(otf|ttf|woff2?)(?=$|[?#])/i, '.ttf');
}

// TrueType faces already read, by address: promises of { base64, family }.
const trueTypeCache = new Map();

// The TrueType file of a face: a promise of { base64 (its bytes), family
// (the name the file gives itself) }.
export function trueTypeFace(face) {
    const address = trueTypeAddress(face);
    if (!address) return Promise.reject(new Error(`nessun file per ${face.family}`));
    if (!trueTypeCache.has(address)) {
        const read = fetchBytes(address).then(async (bytes) => ({
            base64: await base64Of(bytes),
            family: familyNameOf(bytes) || face.family,
        }), (error) => {
            throw new Error(`impossibile leggere il font ${face.family} (${error.message})`);
        });
        read.catch(() => trueTypeCache.delete(address));
        trueTypeCache.set(address, read);
    }
    return trueTypeCache.get(address);
}

function cssString(text) {
    return `"${text.replace(/["\\]/g, '\\$&')}"`;
}

function styleElement(rules) {
    const style = document.createElementNS(SVG_NS, 'style');
    style.textContent = rules.join('\n');
    return style;
}

function distinctFaces(assigned) {
    return [...new Set(assigned.map(([, face]) => face).filter((face) => face))];
}

// Writes into `root` (a drawing to be rasterised) the faces its texts use,
// as the page defines them: an installed face where the rule names one, as
// the preview shows it. A face whose file cannot be read is left out: its
// texts then fall back as any missing family does.
export async function embedFaces(root) {
    const rules = [];
    for (const face of distinctFaces(facesOfTexts(root))) {
        try {
            const src = await embeddedSource(face);
            rules.push(`@font-face{font-family:${cssString(face.family)};font-style:${face.style};font-weight:${face.weight};src:${src};}`);
        } catch (error) {
            console.warn('Font non incorporato:', face.family, error);
        }
    }
    if (rules.length > 0) root.insertBefore(styleElement(rules), root.firstChild);
}

// Makes `root` (an SVG file's drawing) independent of the page and of the
// viewer's fonts: each face its texts use goes in whole as TrueType data,
// under the name the face gives itself, and every text names that face
// alone (a viewer that ignores embedded faces, such as rsvg, then finds the
// same face where it is installed). Resolves to the family names embedded.
export async function embedFacesSelfContained(root) {
    const assigned = facesOfTexts(root);
    const names = new Map();
    const rules = [];
    for (const face of distinctFaces(assigned)) {
        const { base64, family } = await trueTypeFace(face);
        names.set(face, family);
        rules.push(`@font-face{font-family:${cssString(family)};font-style:${face.style};` +
            `font-weight:${numericWeight(face.weight)};` +
            `src:url("data:font/ttf;base64,${base64}") format("truetype");}`);
    }
    for (const [el, face] of assigned) {
        if (!face) continue;
        el.setAttribute('font-family', cssString(names.get(face)).replace(/"/g, "'"));
        el.setAttribute('font-style', face.style);
        el.setAttribute('font-weight', String(numericWeight(face.weight)));
        el.style.removeProperty('font-family');
    }
    if (rules.length > 0) root.insertBefore(styleElement(rules), root.firstChild);
    return [...names.values()];
}
