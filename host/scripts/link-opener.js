// Links that ask for a new window open in the system's default handler
// (browser, mail program, dialler) instead of inside the editor's window.
(() => {
    'use strict';
    const handlers = window.webkit && window.webkit.messageHandlers;
    // Taken now, before the page's scripts run, so a page cannot swap it.
    const channel = handlers && handlers.neumora;
    if (!channel) return;

    const OPENABLE = new Set(['http:', 'https:', 'mailto:', 'tel:']);

    function anchorOf(event) {
        for (const node of event.composedPath()) {
            if (node instanceof HTMLAnchorElement && node.hasAttribute('href')) return node;
        }
        return null;
    }

    // On the window in the bubbling phase, so the page's own handlers have
    // run and a click they already handled is left alone.
    window.addEventListener('click', (event) => {
        if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
        const anchor = anchorOf(event);
        if (!anchor) return;
        const newWindow = anchor.target.toLowerCase() === '_blank';
        if (!newWindow && !event.ctrlKey && !event.shiftKey) return;

        let url;
        try {
            url = new URL(anchor.href);
        } catch {
            return;
        }
        if (!OPENABLE.has(url.protocol)) return;

        event.preventDefault();
        channel.postMessage({ command: 'openUrl', url: url.href }).catch((reason) => {
            const text = reason && typeof reason.message === 'string' ? reason.message : String(reason);
            console.error('Impossibile aprire il collegamento:', text);
        });
    });
})();
