// Input meant for handlers that are not attached yet. The editor attaches
// the handlers of its files, exports and dialogs only after the first
// drawing (their scripts would hold it up); a click on one of those controls,
// a file chosen to open or a Ctrl+O / Ctrl+S that comes before then is held
// here and replayed, in order, once they are attached. Nothing the user does
// meanwhile is lost.

function isFileShortcut(event) {
    return (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
        ['o', 's'].includes(event.key.toLowerCase());
}

export class HeldInput {
    #controls;
    #replays = [];
    #holding = false;
    #onClick;
    #onChange;
    #onKeyDown;

    // controls: selector of the controls whose handlers come later.
    constructor(controls) {
        this.#controls = controls;
        this.#onClick = (event) => {
            const control = event.target instanceof Element ? event.target.closest(this.#controls) : null;
            if (!control) return;
            this.#hold(event, () => control.click());
        };
        this.#onChange = (event) => {
            const control = event.target instanceof Element ? event.target.closest(this.#controls) : null;
            if (!control) return;
            this.#hold(event, () => control.dispatchEvent(new Event('change', { bubbles: true })));
        };
        this.#onKeyDown = (event) => {
            if (!isFileShortcut(event)) return;
            const { key, ctrlKey, metaKey } = event;
            this.#hold(event, () => document.dispatchEvent(new KeyboardEvent('keydown', {
                key, ctrlKey, metaKey, bubbles: true, cancelable: true,
            })));
        };
    }

    // From now on, until release(), that input is held.
    start() {
        this.#holding = true;
        document.addEventListener('click', this.#onClick, true);
        document.addEventListener('change', this.#onChange, true);
        document.addEventListener('keydown', this.#onKeyDown, true);
    }

    // The handlers are attached: what was held is replayed, in order, and
    // input goes straight to them from now on.
    release() {
        if (!this.#holding) return;
        this.#holding = false;
        document.removeEventListener('click', this.#onClick, true);
        document.removeEventListener('change', this.#onChange, true);
        document.removeEventListener('keydown', this.#onKeyDown, true);
        const replays = this.#replays;
        this.#replays = [];
        for (const replay of replays) replay();
    }

    #hold(event, replay) {
        // A link's own action (following "#") and every listener of the
        // control wait for the replay.
        event.preventDefault();
        event.stopImmediatePropagation();
        this.#replays.push(replay);
    }
}
