// The page's side of the channel to the desktop host, injected before the
// page's own scripts. The page looks for window.neumoraHost: present, it
// saves, copies and opens links through the host; absent (a plain browser),
// it uses the browser's own means.
(() => {
    'use strict';
    const handlers = window.webkit && window.webkit.messageHandlers;
    const channel = handlers && handlers.neumora;
    if (!channel || Object.prototype.hasOwnProperty.call(window, 'neumoraHost')) return;

    // The host rejects with a message text; callers get an Error carrying it
    // whatever form the rejection arrived in.
    const send = (message) =>
        channel.postMessage(message).catch((reason) => {
            const text = reason && typeof reason.message === 'string' ? reason.message : String(reason);
            throw new Error(text);
        });

    const host = Object.freeze({
        saveFile({ name, description, mimeType, extensions, base64 }) {
            return send({
                command: 'saveFile',
                name: String(name),
                description: String(description),
                mimeType: String(mimeType),
                extensions: Array.from(extensions || [], String),
                base64: String(base64),
            });
        },
        copyText(text) {
            return send({ command: 'copyText', text: String(text) });
        },
        openUrl(url) {
            return send({ command: 'openUrl', url: String(url) });
        },
        greet(name) {
            return send({ command: 'greet', name: String(name) });
        },
        startFile() {
            return send({ command: 'startFile' });
        },
        openGabc() {
            return send({ command: 'openGabc' });
        },
        writeGabc({ path, base64 }) {
            return send({ command: 'writeGabc', path: String(path), base64: String(base64) });
        },
        keepRecovery({ json }) {
            return send({ command: 'keepRecovery', json: String(json) });
        },
        readRecovery() {
            return send({ command: 'readRecovery' });
        },
        // The page's first drawing, made by the program itself; the answer
        // is what the page's engine would return (once per page load).
        firstDrawing({ text, settings, width, dark }) {
            return send({
                command: 'firstDrawing',
                text: String(text),
                settings: JSON.stringify(settings),
                width: Number(width),
                dark: Boolean(dark),
            });
        },
    });

    Object.defineProperty(window, 'neumoraHost', {
        value: host,
        writable: false,
        configurable: false,
        enumerable: false,
    });
})();
