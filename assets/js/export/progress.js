// What the page shows while an export is under way: a line at the foot of
// the window saying what is being made and how far it has got. The page
// stays usable; the line goes when the export ends, however it ends.

const BOX_STYLE = [
    'position:fixed', 'right:16px', 'bottom:16px', 'z-index:1000',
    'padding:8px 14px', 'border-radius:6px', 'background:#4a0e12', 'color:#ffffff',
    'font:14px sans-serif', 'box-shadow:0 2px 8px rgba(0,0,0,0.3)', 'pointer-events:none',
].join(';');

let running = 0;
let box = null;

function showBox(text) {
    if (!box) {
        box = document.createElement('div');
        box.id = 'export-progress';
        box.setAttribute('role', 'status');
        box.setAttribute('aria-live', 'polite');
        box.style.cssText = BOX_STYLE;
        document.body.appendChild(box);
    }
    box.textContent = text;
}

// Runs work(report) while the line shows `label`; report(detail) adds how far
// the work has got ("pagina 2 di 5").
export async function withProgress(label, work) {
    running += 1;
    showBox(`${label}…`);
    // The line can be painted before the work takes the thread.
    await new Promise((resolve) => setTimeout(resolve, 0));
    try {
        return await work((detail) => showBox(`${label}: ${detail}…`));
    } finally {
        running -= 1;
        if (running === 0 && box) {
            box.remove();
            box = null;
        }
    }
}
