// The faces an exported drawing's texts are shown in. A drawing rasterised as
// an image cannot reach the page's web fonts, so the faces its texts use are
// written into it as @font-face rules whose files are data: addresses. The
// rules are the page's own (style.css), so the export picks the same face the
// preview does: an installed one where the rule names it, else the shipped
// file.

import { SVG_NS } from './wrapper.js';
import { familyNames, unquote } from '../fonts.js';

// Face files already read, by address: promises of data: addresses.
const fileCache = new Map();


function numericWeight(weight) {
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

// The family, style and weight of each text and text part of a drawing, as
// its attributes or its style set them or as inherited.
function usedVariants(root) {
    const variants = new Map();
    const resolved = (el, property) => {
        for (let node = el; node && node !== root.parentNode; node = node.parentElement) {
            const value = node.style?.getPropertyValue(property) || node.getAttribute(property);
            if (value) return value.trim();
        }
        return '';
    };
    for (const el of root.querySelectorAll('text, tspan')) {
        if (!el.textContent.trim()) continue;
        const families = resolved(el, 'font-family');
        const style = resolved(el, 'font-style') || 'normal';
        const weight = resolved(el, 'font-weight') || '400';
        variants.set(`${families}|${style}|${weight}`, { families, style, weight });
    }
    return [...variants.values()];
}

function readAsDataUrl(blob) {
    return new Promise((resolve, reject) => {
        const reader = new FileReader();
        reader.onload = () => resolve(reader.result);
        reader.onerror = () => reject(reader.error);
        reader.readAsDataURL(blob);
    });
}

function fileAsDataUrl(address) {
    if (!fileCache.has(address)) {
        const read = fetch(address)
            .then((response) => {
                if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
                return response.blob();
            })
            .then(readAsDataUrl);
        // A failed read is tried again by the next export.
        read.catch(() => fileCache.delete(address));
        fileCache.set(address, read);
    }
    return fileCache.get(address);
}

// The rule's source list with every file replaced by its data: address.
async function embeddedSource(face) {
    const urls = /url\(\s*(['"]?)(.*?)\1\s*\)/g;
    const addresses = [...face.src.matchAll(urls)].map((match) => new URL(match[2], face.base).href);
    const data = await Promise.all(addresses.map(fileAsDataUrl));
    let i = 0;
    return face.src.replace(urls, () => `url("${data[i++]}")`);
}

// The faces the drawing's texts resolve to: for each text, the first family
// of its list that the page defines. Families before it are the system's
// own, which the rasteriser reaches as the preview does.
function facesFor(root) {
    const rules = pageFaceRules();
    const chosen = new Set();
    for (const { families, style, weight } of usedVariants(root)) {
        for (const name of familyNames(families)) {
            const family = rules.filter((rule) => rule.key === name.toLowerCase());
            if (family.length === 0) continue;
            chosen.add(closestFace(family, style, weight));
            break;
        }
    }
    return [...chosen];
}

function cssString(text) {
    return `"${text.replace(/["\\]/g, '\\$&')}"`;
}

// Writes into `root` (an export's drawing) the faces its texts use. A face
// whose file cannot be read is left out: its texts then fall back as any
// missing family does.
export async function embedFaces(root) {
    const rules = [];
    for (const face of facesFor(root)) {
        try {
            const src = await embeddedSource(face);
            rules.push(`@font-face{font-family:${cssString(face.family)};font-style:${face.style};font-weight:${face.weight};src:${src};}`);
        } catch (error) {
            console.warn('Font non incorporato:', face.family, error);
        }
    }
    if (rules.length === 0) return;
    const style = document.createElementNS(SVG_NS, 'style');
    style.textContent = rules.join('\n');
    root.insertBefore(style, root.firstChild);
}
