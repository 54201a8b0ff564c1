// Dark mode swaps the page's default colours for their dark counterparts and
// back, leaves colours the user chose alone, and shows the lyrics in white.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setControl } from './harness.mjs';

const shared = useBrowser();

// The colour settings, their pickers and what the drawing paints with them.
function readColours() {
  // The drawing's root and its lines' sheets.
  const svg = document.getElementById('chant-preview');
  const painted = (selector, property) => [
    ...new Set([...svg.querySelectorAll(selector)].map((el) => getComputedStyle(el)[property])),
  ];
  const { staffColor, rubricColor, dropCapColor } = window.neumora.userSettings;
  return {
    dark: document.body.classList.contains('dark-mode'),
    settings: [staffColor, rubricColor, dropCapColor],
    pickers: ['inputStaffColor', 'inputRubricColor', 'inputDropCapColor'].map((id) => document.getElementById(id).value),
    staffLines: painted('line.staffLine', 'stroke'),
    annotations: painted('text.annotation', 'fill'),
    dropCap: painted('text.dropCap', 'fill'),
    lyrics: painted('text.lyric:not(.directive)', 'fill'),
    neumes: painted('path', 'fill'),
  };
}

const light = {
  dark: false,
  settings: ['#000000', '#cc0000', '#000000'],
  pickers: ['#000000', '#cc0000', '#000000'],
  staffLines: ['rgb(0, 0, 0)'],
  annotations: ['rgb(204, 0, 0)'],
  dropCap: ['rgb(0, 0, 0)'],
  lyrics: ['rgb(0, 0, 0)'],
  neumes: ['rgb(0, 0, 0)'],
};
const dark = {
  dark: true,
  settings: ['#ffffff', '#970e0e', '#ffffff'],
  pickers: ['#ffffff', '#970e0e', '#ffffff'],
  staffLines: ['rgb(255, 255, 255)'],
  annotations: ['rgb(151, 14, 14)'],
  dropCap: ['rgb(255, 255, 255)'],
  lyrics: ['rgb(255, 255, 255)'],
  neumes: ['rgb(255, 255, 255)'],
};

const toggleDark = (page, on) => afterRender(page, () => setControl(page, 'dark-mode-toggle', on, 'change'));

test('dark mode swaps the default colours and swaps them back', async (t) => {
  const page = await pageFor(t, shared);
  assert.deepEqual(await page.evaluate(readColours), light);
  await toggleDark(page, true);
  assert.deepEqual(await page.evaluate(readColours), dark);
  await toggleDark(page, false);
  assert.deepEqual(await page.evaluate(readColours), light);
  assertNoPageErrors(page);
});

test('a colour the user chose survives both switches', async (t) => {
  const page = await pageFor(t, shared);
  await afterRender(page, () => setControl(page, 'inputStaffColor', '#ff0000', 'change'));
  await afterRender(page, () => setControl(page, 'inputDropCapColor', '#0000ff', 'change'));
  const userChosen = (mode) => ({
    ...mode,
    settings: ['#ff0000', mode.settings[1], '#0000ff'],
    pickers: ['#ff0000', mode.pickers[1], '#0000ff'],
    staffLines: ['rgb(255, 0, 0)'],
    dropCap: ['rgb(0, 0, 255)'],
  });
  await toggleDark(page, true);
  assert.deepEqual(await page.evaluate(readColours), userChosen(dark));
  await toggleDark(page, false);
  assert.deepEqual(await page.evaluate(readColours), userChosen(light));
  assertNoPageErrors(page);
});
