// The first drawing in the desktop window, shown as the page is read. The
// desktop program draws it while the page's process starts and serves the
// page with it (transcriber.html, where the page marks "first drawing"): a
// record { args, answer } of what it drew (the text, the settings, the
// preview's width, the colour scheme) and the render cycle's answer for it,
// as JSON in a script element the browser never runs. This classic script
// comes right after it, so it runs as soon as the preview is in the
// document: long before the editor's modules, which would otherwise ask for
// the drawing only once they run.
//
// The drawing comes from the user's text through the engine, and it is
// shown only when it is plainly a drawing: parsed as SVG (never as markup),
// and made only of the elements and attributes the engine writes, with no
// event attribute and no link out of the drawing. Anything else is not
// shown here; the editor's render cycle draws it then, through the
// preview's own guard.
//
// The record is offered to the editor (window.neumoraServedDrawing), which
// takes its answer as the program's first drawing when it draws the same
// text, settings, width and scheme (first-drawing.js), and draws anew
// otherwise.

// The start-up's steps, marked for the benchmarks: when the script began,
// when the drawing was in the preview (first-paint) and when the frame that
// shows it began.
performance.mark('neumora:first-paint-start');
(() => {
    const SVG_NS = 'http://www.w3.org/2000/svg';
    // What the engine's drawings are made of.
    const DRAWN_ELEMENTS = new Set(['svg', 'defs', 'style', 'g', 'use', 'path', 'line', 'rect', 'text', 'tspan']);

    const record = document.getElementById('neumora-first-drawing');
    const preview = document.getElementById('chant-preview');
    const editor = document.getElementById('editor');
    if (!record || !preview || !editor || 'neumoraServedDrawing' in window) return;
    let served = null;
    try {
        served = JSON.parse(record.textContent);
    } catch {
        return;
    } finally {
        record.remove();
    }
    const { args, answer } = served ?? {};
    if (!args || typeof args.text !== 'string' || !args.settings || typeof args.settings !== 'object' ||
        typeof args.width !== 'number' || typeof args.dark !== 'boolean' ||
        !answer || typeof answer.status !== 'string') return;
    Object.defineProperty(window, 'neumoraServedDrawing', {
        value: Object.freeze({ args: Object.freeze(args), answer: Object.freeze(answer) }),
        writable: false,
        configurable: false,
    });

    // Attributes are read by name (an attribute node made for each one of
    // the drawing's thousands cost more than the rest of the check); a name
    // with a prefix is taken for what its local part says, whatever the
    // namespace the prefix stands for.
    function plainlyDrawn(doc) {
        for (const element of doc.querySelectorAll('*')) {
            if (element.namespaceURI !== SVG_NS || !DRAWN_ELEMENTS.has(element.localName)) return false;
            for (const name of element.getAttributeNames()) {
                const local = name.slice(name.indexOf(':') + 1).toLowerCase();
                if (local.startsWith('on')) return false;
                if (local === 'href' && !element.getAttribute(name).startsWith('#')) return false;
            }
        }
        return true;
    }

    // The drawing's root, or null when it is not plainly a drawing.
    function drawing(svgText) {
        if (typeof svgText !== 'string') return null;
        const doc = new DOMParser().parseFromString(svgText, 'image/svg+xml');
        const root = doc.documentElement;
        if (doc.getElementsByTagName('parsererror').length || root.namespaceURI !== SVG_NS ||
            root.localName !== 'svg' || !plainlyDrawn(doc)) return null;
        return document.adoptNode(root);
    }

    // Shown as the editor shows a drawing: at its laid-out size, scaled by
    // the staff size, in a box of the shown size.
    const typed = editor.value !== args.text;
    if (typed || answer.status !== 'drawn' || preview.firstChild || args.dark) return;
    const root = drawing(answer.svg);
    const { width, height } = answer;
    const scale = args.settings.scale;
    if (!root || !(width > 0) || !(height > 0) || !(scale > 0)) return;
    const box = document.createElement('div');
    box.className = 'preview-scaler';
    box.style.width = `${width * scale}px`;
    box.style.height = `${height * scale}px`;
    if (!root.hasAttribute('width')) root.setAttribute('width', String(width));
    if (!root.hasAttribute('height')) root.setAttribute('height', String(height));
    root.setAttribute('style', `position:absolute;left:0;top:0;transform:scale(${scale});transform-origin:0 0`);
    box.append(root);
    preview.append(box);
    performance.mark('neumora:first-paint');
    // The frame that shows it begins.
    requestAnimationFrame(() => performance.mark('neumora:first-paint-frame'));
})();
