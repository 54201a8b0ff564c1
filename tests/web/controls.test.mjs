// Every settings control writes its setting, shows its value and redraws the
// preview with the new setting visible in the drawing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setControl, drawingCurrent } from './harness.mjs';

const shared = useBrowser();

// What the drawing shows of one setting, measured in the page.
const probes = {
  // Shown width of the drawing over the width it was laid out at.
  shownScale: () => {
    const svg = document.querySelector('#chant-preview svg');
    return svg.getBoundingClientRect().width / parseFloat(svg.getAttribute('width'));
  },
  // Distance between the notes of the first two syllables of the first line.
  syllableDistance: () => {
    const [a, b] = [...document.querySelectorAll('#chant-preview svg g.chantLine')[0].querySelectorAll('text.lyric')];
    return b.getBoundingClientRect().left - a.getBoundingClientRect().left;
  },
  dropCapHeight: () => document.querySelector('#chant-preview svg text.dropCap').getBoundingClientRect().height,
  lyricFontSize: () => parseFloat(getComputedStyle(document.querySelector('#chant-preview svg text.lyric')).fontSize),
};

const near = (actual, expected, tolerance) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${actual} is not within ${tolerance} of ${expected}`);

// [slider, value set, settings field, its value, shown value element, shown text,
//  probe, check(probe after, probe at the default)]
const sliders = [
  ['scaleSlider', '0.5', 'scale', 0.5, 'scaleVal', '0.5', 'shownScale', (v) => near(v, 0.5, 0.01)],
  ['scaleSlider', '2.5', 'scale', 2.5, 'scaleVal', '2.5', 'shownScale', (v) => near(v, 2.5, 0.01)],
  ['spacingSlider', '0.2', 'spacing', 0.2, 'spacingVal', '0.2', 'syllableDistance', (v, d) => assert.ok(v < d, `${v} < ${d}`)],
  ['spacingSlider', '2', 'spacing', 2.0, 'spacingVal', '2.0', 'syllableDistance', (v, d) => assert.ok(v > d, `${v} > ${d}`)],
  ['dropCapSlider', '0.5', 'dropCapScale', 0.5, 'dropCapVal', '0.5', 'dropCapHeight', (v, d) => near(v / d, 0.5, 0.05)],
  ['dropCapSlider', '2', 'dropCapScale', 2.0, 'dropCapVal', '2.0', 'dropCapHeight', (v, d) => near(v / d, 2.0, 0.1)],
  ['lyricSizeSlider', '10', 'lyricSize', 10, 'lyricSizeVal', '10', 'lyricFontSize', (v) => assert.equal(v, 10)],
  ['lyricSizeSlider', '32', 'lyricSize', 32, 'lyricSizeVal', '32', 'lyricFontSize', (v) => assert.equal(v, 32)],
];

const sliderDefaults = { scaleSlider: '1.4', spacingSlider: '0.8', dropCapSlider: '1', lyricSizeSlider: '17' };

test('sliders at both ends: setting, shown value and drawing follow', async (t) => {
  const page = await pageFor(t, shared);
  for (const [slider, value, field, fieldValue, shownId, shown, probe, check] of sliders) {
    const atDefault = await page.evaluate(probes[probe]);
    await afterRender(page, () => setControl(page, slider, value));
    const state = await page.evaluate(
      ({ field, shownId }) => ({
        field: window.neumora.userSettings[field],
        shown: document.getElementById(shownId).textContent,
      }),
      { field, shownId },
    );
    assert.deepEqual(state, { field: fieldValue, shown }, `${slider} = ${value}`);
    check(await page.evaluate(probes[probe]), atDefault);
    await afterRender(page, () => setControl(page, slider, sliderDefaults[slider]));
  }
  assertNoPageErrors(page);
});

// [picker, settings field, colour, what in the drawing must take it]
const pickers = [
  ['inputStaffColor', 'staffColor', '#ff0000', 'line.staffLine', 'stroke'],
  ['inputStaffColor', 'staffColor', '#00aa00', 'rect.dividerLine', 'fill'],
  ['inputRubricColor', 'rubricColor', '#0000ff', 'text.annotation', 'fill'],
  ['inputDropCapColor', 'dropCapColor', '#008000', 'text.dropCap', 'fill'],
];

const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;

test('colour pickers: the committed colour reaches the setting and the drawing', async (t) => {
  const page = await pageFor(t, shared);
  for (const [picker, field, colour, selector, property] of pickers) {
    // A move of the picker (input) is not a choice yet: nothing changes. The
    // handlers run within dispatchEvent, so one evaluation sees their effect
    // on the settings; a redraw they asked for would be drawn by the time
    // drawn() resolves.
    await drawingCurrent(page);
    const moved = await page.evaluate(
      async ({ picker, field, colour }) => {
        const renders = window.neumora.renderCount;
        const control = document.getElementById(picker);
        const was = control.value;
        control.value = colour;
        control.dispatchEvent(new Event('input', { bubbles: true }));
        control.value = was;
        const taken = window.neumora.userSettings[field];
        await window.neumora.drawn();
        return { field: taken, redraws: window.neumora.renderCount - renders };
      },
      { picker, field, colour },
    );
    assert.notEqual(moved.field, colour, `${picker}: taken on input`);
    assert.equal(moved.redraws, 0, `${picker}: redrawn on input`);

    await afterRender(page, () => setControl(page, picker, colour, 'change'));
    const shown = await page.evaluate(
      ({ field, selector, property }) => ({
        field: window.neumora.userSettings[field],
        painted: [...document.querySelectorAll(`#chant-preview svg ${selector}`)].map((el) => getComputedStyle(el)[property]),
      }),
      { field, selector, property },
    );
    assert.equal(shown.field, colour);
    assert.ok(shown.painted.length > 0, `no ${selector} drawn`);
    assert.deepEqual([...new Set(shown.painted)], [rgb(colour)], `${selector} ${property}`);
  }
  assertNoPageErrors(page);
});

// [option, font setting, family the drawing's texts are shown in]
const fonts = [
  ['Times New Roman', 'Times New Roman, serif', '"Times New Roman", serif'],
  ['Arial', 'Arial, serif', 'Arial, sans-serif'],
  ['Book Antiqua', 'Book Antiqua, serif', '"Book Antiqua", serif'],
  ['Palatino', 'Palatino, serif', 'Palatino, serif'],
  ['Garamond Premier Pro', 'Garamond Premier Pro, serif', 'Garamond, serif'],
];

test('font choice: setting, body attribute and the drawing\'s text family', async (t) => {
  const page = await pageFor(t, shared);
  assert.equal(
    await page.evaluate(() => window.neumora.userSettings.font),
    'Palatino Linotype, Book Antiqua, Palatino, serif',
  );
  for (const [option, font, family] of fonts) {
    await afterRender(page, () => setControl(page, 'text-font', option, 'change'));
    const state = await page.evaluate(() => ({
      font: window.neumora.userSettings.font,
      dataFont: document.body.dataset.font,
      families: [...new Set([...document.querySelectorAll('#chant-preview svg text')].map((el) => getComputedStyle(el).fontFamily))],
    }));
    assert.deepEqual(state, { font, dataFont: option, families: [family] }, option);
  }
  assertNoPageErrors(page);
});

// [field, text, class of its line, size factor of the lyric size, style, weight]
const titleLines = [
  ['input-supertitle', 'In solemnitate Sancti Ioannis Baptistae', 'preview-supertitle', 1.0, 'italic', '400'],
  ['input-title', 'Ut queant laxis', 'preview-title', 2.0, 'normal', '700'],
  ['input-subtitle', 'Hymnus', 'preview-subtitle', 0.9, 'normal', '400'],
];

test('titles: a block above the drawing, in order, sized from the lyric size', async (t) => {
  const page = await pageFor(t, shared);
  const readBlock = () =>
    page.evaluate(() => {
      const block = document.querySelector('#chant-preview > .preview-titles');
      if (!block) return null;
      return {
        beforeDrawing: block.nextElementSibling?.querySelector('svg') != null,
        font: block.style.fontFamily,
        color: getComputedStyle(block).color,
        lines: [...block.children].map((line) => {
          const style = getComputedStyle(line);
          return [line.className, line.textContent, parseFloat(style.fontSize), style.fontStyle, style.fontWeight];
        }),
      };
    });
  assert.equal(await readBlock(), null);

  // The subtitle alone, then all three; then at another lyric size.
  const [supertitle, title, subtitle] = titleLines;
  const expected = (lines, size) => lines.map(([, text, cls, factor, style, weight]) => [cls, text, size * factor, style, weight]);
  await afterRender(page, () => setControl(page, subtitle[0], subtitle[1]));
  assert.deepEqual((await readBlock()).lines, expected([subtitle], 17));
  for (const [id, text, field] of [[supertitle[0], supertitle[1], 'supertitle'], [title[0], title[1], 'title']]) {
    await afterRender(page, () => setControl(page, id, text));
    assert.equal(await page.evaluate((f) => window.neumora.userSettings[f], field), text);
  }
  const block = await readBlock();
  assert.deepEqual(block.lines, expected(titleLines, 17));
  assert.equal(block.beforeDrawing, true);
  assert.equal(block.font, '"Palatino Linotype", "Book Antiqua", Palatino, serif');
  assert.equal(block.color, 'rgb(0, 0, 0)');

  await afterRender(page, () => setControl(page, 'lyricSizeSlider', '20'));
  assert.deepEqual((await readBlock()).lines, expected(titleLines, 20));
  assertNoPageErrors(page);
});
