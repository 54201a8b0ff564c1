// The two GABC links: the text box's content, exactly as it stands, onto the
// clipboard or into a file.

import { saveFileWithPicker } from './save.js';
import { currentFileName } from '../files.js';

function editorText() {
    const editor = document.getElementById('editor');
    return editor ? editor.value : '';
}

// The desktop window's own clipboard, when the host offers it.
async function hostCopy(text) {
    const host = window.neumoraHost;
    if (!host || typeof host.copyText !== 'function') return false;
    try {
        return (await host.copyText(text)) === true;
    } catch {
        return false;
    }
}

// The old way: a hidden text area, its selection and the copy command. Its
// outcome cannot be known; the focus goes back where it was.
function copyThroughTextArea(text) {
    const focused = document.activeElement;
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.left = '-9999px';
    area.style.top = '0';
    document.body.appendChild(area);
    area.select();
    try {
        document.execCommand('copy');
    } catch {
        // nothing more can be tried
    } finally {
        area.remove();
        if (focused && typeof focused.focus === 'function') focused.focus({ preventScroll: true });
    }
}

export async function copyGabcToClipboard() {
    const text = editorText();
    let copied = false;
    try {
        if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
            await navigator.clipboard.writeText(text);
            copied = true;
        }
    } catch {
        // refused (no permission, page not focused): tried below by other means
    }
    if (copied || (await hostCopy(text))) {
        alert('GABC copiato negli appunti!');
        return;
    }
    copyThroughTextArea(text);
    alert('GABC copiato!');
}

export function downloadGabcFile() {
    const blob = new Blob([editorText()], { type: 'text/plain;charset=utf-8' });
    return saveFileWithPicker(blob, currentFileName() ?? 'canto.gabc', 'File GABC', { 'text/plain': ['.gabc'] });
}
