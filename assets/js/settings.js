// The settings record of the page and the controls that write it. Nothing is
// saved: every run starts from the values below.

export const userSettings = {
    scale: 1.4,
    spacing: 0.8,
    dropCapScale: 1.0,
    font: 'Palatino Linotype, Book Antiqua, Palatino, serif',
    staffColor: '#000000',
    rubricColor: '#cc0000',
    dropCapColor: '#000000',
    allVersesToOneLine: false,
    lyricSize: 17,
    title: '',
    subtitle: '',
    supertitle: '',
};

// Colours that follow dark mode while the user has not chosen another one:
// [field, picker id, light value, dark value].
const MODE_COLOURS = [
    ['staffColor', 'inputStaffColor', '#000000', '#ffffff'],
    ['rubricColor', 'inputRubricColor', '#cc0000', '#970e0e'],
    ['dropCapColor', 'inputDropCapColor', '#000000', '#ffffff'],
];

// Sliders with one decimal shown: [slider id, field, shown value id].
const DECIMAL_SLIDERS = [
    ['scaleSlider', 'scale', 'scaleVal'],
    ['spacingSlider', 'spacing', 'spacingVal'],
    ['dropCapSlider', 'dropCapScale', 'dropCapVal'],
];

// Title fields; the page without the titles section has none of them.
const TITLE_FIELDS = [
    ['input-title', 'title'],
    ['input-subtitle', 'subtitle'],
    ['input-supertitle', 'supertitle'],
];

export function isDarkMode() {
    return document.body.classList.contains('dark-mode');
}

// The colour of neumes and of the title block.
export function neumeColour() {
    return isDarkMode() ? '#ffffff' : '#000000';
}

function byId(id) {
    return document.getElementById(id);
}

// Switches dark mode and moves the mode-following colours with it. Setting a
// picker's value from the script fires no change event.
export function toggleDarkMode() {
    const dark = document.body.classList.toggle('dark-mode');
    for (const [field, pickerId, light, darkValue] of MODE_COLOURS) {
        const from = dark ? light : darkValue;
        const to = dark ? darkValue : light;
        if (userSettings[field] === from) {
            userSettings[field] = to;
            const picker = byId(pickerId);
            if (picker) picker.value = to;
        }
    }
}

// Shows the record's values in the controls, so that a browser restoring form
// state after a reload cannot make the controls disagree with the record.
export function showSettings() {
    const set = (id, apply) => {
        const el = byId(id);
        if (el) apply(el);
    };
    set('dark-mode-toggle', (el) => { el.checked = isDarkMode(); });
    set('group-verses-toggle', (el) => { el.checked = userSettings.allVersesToOneLine; });
    for (const [field, pickerId] of MODE_COLOURS) {
        set(pickerId, (el) => { el.value = userSettings[field]; });
    }
    for (const [sliderId, field, shownId] of DECIMAL_SLIDERS) {
        set(sliderId, (el) => { el.value = String(userSettings[field]); });
        set(shownId, (el) => { el.textContent = userSettings[field].toFixed(1); });
    }
    set('lyricSizeSlider', (el) => { el.value = String(userSettings.lyricSize); });
    set('lyricSizeVal', (el) => { el.textContent = String(userSettings.lyricSize); });
    // The first option stands for the default font list until the user chooses.
    set('text-font', (el) => { el.selectedIndex = 0; });
    for (const [id, field] of TITLE_FIELDS) {
        set(id, (el) => { el.value = userSettings[field]; });
    }
}

// Attaches the settings controls. redraw() renders the preview;
// fontChanged() is told after the user picks another font.
export function wireSettings({ redraw, fontChanged }) {
    const on = (id, event, handler) => {
        const el = byId(id);
        if (el) el.addEventListener(event, () => handler(el));
    };

    on('group-verses-toggle', 'change', (el) => {
        userSettings.allVersesToOneLine = el.checked;
        redraw();
    });

    on('dark-mode-toggle', 'change', () => {
        toggleDarkMode();
        redraw();
    });

    // Colours take the committed value only, not every move of the picker.
    for (const [field, pickerId] of MODE_COLOURS) {
        on(pickerId, 'change', (el) => {
            userSettings[field] = el.value;
            redraw();
        });
    }

    for (const [sliderId, field, shownId] of DECIMAL_SLIDERS) {
        on(sliderId, 'input', (el) => {
            const value = parseFloat(el.value);
            userSettings[field] = value;
            const shown = byId(shownId);
            if (shown) shown.textContent = value.toFixed(1);
            redraw();
        });
    }

    on('lyricSizeSlider', 'input', (el) => {
        userSettings.lyricSize = parseInt(el.value, 10);
        const shown = byId('lyricSizeVal');
        if (shown) shown.textContent = el.value;
        redraw();
    });

    on('text-font', 'change', (el) => {
        userSettings.font = `${el.value}, serif`;
        document.body.setAttribute('data-font', el.value);
        fontChanged();
        redraw();
    });

    for (const [id, field] of TITLE_FIELDS) {
        on(id, 'input', (el) => {
            userSettings[field] = el.value;
            redraw();
        });
    }
}
