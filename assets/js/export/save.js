// Saving a file the user names. Inside the desktop window the host's own
// save dialog writes it; in a browser it becomes an ordinary download.

const SAVE_ERROR_PREFIX = 'Errore nel salvataggio: ';

// How long a download's address outlives its click; the browser has read the
// data long before.
const DOWNLOAD_ADDRESS_LIFETIME_MS = 60000;

function messageOf(error) {
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
}

// The bytes of a Blob as base64 text.
export function blobToBase64(blob) {
    return new Promise((resolve, reject) => {
        const reader = new FileReader();
        reader.onload = () => {
            const url = String(reader.result);
            resolve(url.slice(url.indexOf(',') + 1));
        };
        reader.onerror = () => reject(reader.error);
        reader.readAsDataURL(blob);
    });
}

async function saveThroughHost(host, blob, name, description, accept) {
    const [mimeType, extensions] = Object.entries(accept)[0];
    // The reply { saved: false } is the user's cancel: nothing to say.
    await host.saveFile({
        name,
        description,
        mimeType,
        extensions: extensions.map((extension) => extension.replace(/^\./, '')),
        base64: await blobToBase64(blob),
    });
}

function download(blob, name) {
    const address = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = address;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    try {
        link.click();
    } finally {
        link.remove();
        setTimeout(() => URL.revokeObjectURL(address), DOWNLOAD_ADDRESS_LIFETIME_MS);
    }
}

// Saves `blob` under a name the user picks, starting from `suggestedName`;
// `accept` maps the file's type to its extensions, e.g. { 'image/png': ['.png'] }.
// Never rejects: a failure other than cancelling is shown to the user.
export async function saveFileWithPicker(blob, suggestedName, description, accept) {
    try {
        const host = window.neumoraHost;
        if (host && typeof host.saveFile === 'function') {
            await saveThroughHost(host, blob, suggestedName, description, accept);
        } else {
            download(blob, suggestedName);
        }
    } catch (error) {
        alert(SAVE_ERROR_PREFIX + messageOf(error));
    }
}
