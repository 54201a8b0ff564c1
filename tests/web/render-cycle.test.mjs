// The render cycle as typing sees it: redraws asked for faster than the
// engine draws end on the drawing of the latest text, unchanged staff lines
// stay in the document, the drawing follows the preview's width, and the
// engine's worker measures text as the page does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setEditorText, drawingCurrent } from './harness.mjs';

const shared = useBrowser();
const fixture = new URL('../fixtures/sample-hymn.gabc', import.meta.url);

// Marks every staff line shown now, to tell later which ones are the same elements.
const markLines = (page) =>
  page.$$eval('#chant-preview svg g.chantLine', (lines) => lines.forEach((line, i) => { line.dataset.was = String(i); }));

const shownLines = (page) =>
  page.$$eval('#chant-preview svg g.chantLine', (lines) => lines.map((line) => ({
    was: line.dataset.was ?? null,
    lyrics: [...line.querySelectorAll('text.lyric')].map((text) => text.textContent).join(''),
  })));

test('keystrokes faster than the engine end on the drawing of the latest text', async (t) => {
  const sample = await readFile(fixture, 'utf8');
  const page = await pageFor(t, shared);
  // Twenty edits in one go, each asking for a redraw, as a fast typist's do.
  const typed = await page.evaluate(() => {
    const editor = document.getElementById('editor');
    for (let i = 0; i < 20; i += 1) {
      editor.value += ` x${i}(g)`;
      editor.dispatchEvent(new Event('input', { bubbles: true }));
    }
    return editor.value;
  });
  await drawingCurrent(page);
  const shown = await page.evaluate(() => ({
    text: window.neumora.shownText,
    editor: document.getElementById('editor').value,
    lyrics: [...document.querySelectorAll('#chant-preview svg text.lyric')].map((el) => el.textContent),
  }));
  assert.equal(shown.editor, typed, 'a redraw changed the text box');
  assert.equal(shown.text, typed);
  assert.equal(shown.lyrics.at(-1), 'x19');
  assert.ok(typed.startsWith(sample));
  assertNoPageErrors(page);
});

test('an edit in the last line keeps the elements of the lines above; a message and back starts anew', async (t) => {
  const page = await pageFor(t, shared);
  const before = await shownLines(page);
  assert.ok(before.length >= 8, `${before.length} lines`);
  await markLines(page);

  await afterRender(page, () => page.evaluate(() => {
    const editor = document.getElementById('editor');
    editor.value = editor.value.replace(/\(::\)\s*$/, ' Amen(g) (::)');
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }));
  const after = await shownLines(page);
  assert.equal(after.length, before.length);
  // Every line but the last is the very element shown before.
  assert.deepEqual(after.slice(0, -1).map((line) => line.was), before.slice(0, -1).map((_, i) => String(i)));
  assert.deepEqual(after.slice(0, -1).map((line) => line.lyrics), before.slice(0, -1).map((line) => line.lyrics));
  assert.equal(after.at(-1).was, null);
  assert.ok(after.at(-1).lyrics.endsWith('Amen'), after.at(-1).lyrics);

  // The drawing's frame follows too: a line more makes the drawing taller.
  const height = () => page.$eval('#chant-preview svg', (svg) => Number(svg.getAttribute('height')));
  const tall = await height();
  await afterRender(page, () => page.evaluate(() => {
    const editor = document.getElementById('editor');
    editor.value = editor.value.replace(/\(::\)\s*$/, `${' la(g)'.repeat(40)} (::)`);
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }));
  assert.ok(await height() > tall, 'the drawing did not grow with its lines');
  assert.ok((await shownLines(page)).length > after.length);

  // A failed redraw shows its message; the next text is drawn whole again.
  await afterRender(page, () => setEditorText(page, ''));
  assert.equal(await page.$('#chant-preview svg'), null);
  await afterRender(page, () => setEditorText(page, '%%\n(c4) Ky(f)ri(g)e(h) (::)'));
  assert.deepEqual((await shownLines(page)).map((line) => line.lyrics.replace(/-/g, '')), ['yrie']);
  assertNoPageErrors(page);
});

// The numbers (source positions, element and note numbers) of the shown
// drawing's lines, of all of them or of those in the document (each on its
// sheet), and of the same lines of a fresh drawing of the text box's text.
// A line on its sheet that only moved in the text keeps the numbers inside
// it until an export asks for them: of those lines, its own numbers and
// the source positions inside it as the page reads them.
const lineNumbers = (page, displayedOnly) => page.evaluate(async (onlyDisplayed) => {
  const { sourceIndexOf } = await import('./js/line-culling.js');
  const all = (el) => ['source-index', 'element-index', 'id'].map((name) => el.getAttribute(name)).join(' ');
  const read = (el, line) => (!onlyDisplayed || el === line ? all(el)
    : el.hasAttribute('source-index') ? String(sourceIndexOf(el)) : '');
  const numbers = (line) => [line, ...line.querySelectorAll('*')].map((el) => read(el, line)).join();
  const { loadEngine } = await import('./js/engine.js');
  const { chantFont } = await import('./js/fonts.js');
  const engine = await loadEngine();
  const result = await engine.renderPreview(document.getElementById('editor').value,
    { ...window.neumora.userSettings, textFont: chantFont() },
    document.getElementById('chant-preview').clientWidth, false);
  const freshLines = [...new DOMParser().parseFromString(result.svg, 'image/svg+xml').querySelectorAll('g.chantLine')];
  let shownLines = [...document.querySelectorAll('#chant-preview g.chantLine')];
  if (!onlyDisplayed) {
    const { shownDrawing } = await import('./js/export/wrapper.js');
    shownLines = [...shownDrawing().querySelectorAll('g.chantLine')];
  }
  // A line's element-index is its place among the drawing's lines.
  const places = shownLines.map((line) => Number(line.getAttribute('element-index')));
  return {
    total: freshLines.length,
    shown: shownLines.map(numbers),
    fresh: (onlyDisplayed ? places.map((i) => freshLines[i]) : freshLines).map((line) => (line ? numbers(line) : null)),
  };
}, displayedOnly);

test('lines that only moved in the text keep their elements, with the new numbers', async (t) => {
  const page = await pageFor(t, shared);
  const before = await shownLines(page);
  const numbersBefore = (await lineNumbers(page, false)).shown;
  await markLines(page);
  // A second space between the first two words moves everything after it
  // by one in the text and changes nothing in the drawing.
  await afterRender(page, () => page.evaluate(() => {
    const editor = document.getElementById('editor');
    const at = editor.value.indexOf(') ', editor.value.indexOf('%%')) + 1;
    editor.value = `${editor.value.slice(0, at)} ${editor.value.slice(at)}`;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }));
  assert.deepEqual((await shownLines(page)).map((line) => line.was), before.map((_, i) => String(i)));
  // The numbers shown are those a fresh drawing of the new text has.
  const { shown, fresh } = await lineNumbers(page, false);
  assert.deepEqual(shown, fresh);
  assert.notDeepEqual(shown, numbersBefore, 'the edit moved nothing');
  assertNoPageErrors(page);
});

test('edits that move notations from line to line show what a fresh drawing shows, moved notations kept', async (t) => {
  const page = await pageFor(t, shared);
  // In the page: applies an edit, waits for its drawing, and compares the
  // shown drawing with the engine's drawing of the same text parsed whole.
  const check = (edit) => page.evaluate(async (editSource) => {
    const editor = document.getElementById('editor');
    const preview = document.getElementById('chant-preview');
    preview.querySelectorAll('g.ChantNotationElement').forEach((group, i) => { group.dataset.was = String(i); });
    const lyricWas = new Map([...preview.querySelectorAll('g.ChantNotationElement')]
      .map((group) => [group.dataset.was, group.querySelector('text.lyric')?.textContent ?? null]));
    editor.value = new Function('text', `return (${editSource})(text)`)(editor.value);
    editor.dispatchEvent(new Event('input', { bubbles: true }));
    await window.neumora.drawn();
    const { loadEngine } = await import('./js/engine.js');
    const { chantFont } = await import('./js/fonts.js');
    const { DrawingView } = await import('./js/drawing-view.js');
    const engine = await loadEngine();
    const result = await engine.renderPreview(editor.value, { ...window.neumora.userSettings, textFont: chantFont() },
      preview.clientWidth, false);
    const fresh = new DrawingView().update(result.svg);
    const serialize = (node) => new XMLSerializer().serializeToString(node);
    // Each line on its sheet is the fresh drawing's line; one that only
    // moved in the text keeps the numbers inside it (until the export
    // below), and the page reads its source positions as moved.
    const { sourceIndexOf } = await import('./js/line-culling.js');
    const asRead = (line, indexOf) => {
      const copy = line.cloneNode(true);
      copy.querySelectorAll('[data-was]').forEach((group) => group.removeAttribute('data-was'));
      const inside = [...line.querySelectorAll('*')];
      [...copy.querySelectorAll('*')].forEach((el, i) => {
        el.removeAttribute('element-index');
        el.removeAttribute('id');
        if (el.hasAttribute('source-index')) el.setAttribute('source-index', String(indexOf(inside[i])));
      });
      return serialize(copy);
    };
    const sameLines = [...preview.querySelectorAll('g.chantLine')].map((line) => asRead(line, sourceIndexOf)).join('\n') ===
      [...fresh.querySelectorAll('g.chantLine')].map((line) => asRead(line, (el) => el.getAttribute('source-index'))).join('\n');
    // The whole drawing, as an export takes it, is the fresh drawing.
    const { shownDrawing } = await import('./js/export/wrapper.js');
    const shown = shownDrawing().cloneNode(true);
    shown.removeAttribute('style');
    const kept = [...shown.querySelectorAll('g.ChantNotationElement[data-was]')];
    // Each kept group is the notation it was: same lyric as before.
    const sameLyrics = kept.every((group) => lyricWas.get(group.dataset.was) === (group.querySelector('text.lyric')?.textContent ?? null));
    kept.forEach((group) => group.removeAttribute('data-was'));
    // The lines go back on their sheets, as after an export.
    (await import('./js/preview.js')).cullFarLines();
    return { same: serialize(shown) === serialize(fresh), sameLines, kept: kept.length, sameLyrics, lines: shown.querySelectorAll('g.chantLine').length };
  }, edit.toString());

  const edits = [
    // A space in the first line moves every line after it in the text only:
    // they keep the numbers inside them until the next edit moves their
    // notations.
    (text) => text.replace(/\) /, ')  '),
    // A syllable in the first line pushes one notation onto each line after it.
    (text) => text.replace(/\) /, ') la(g) '),
    // An unclosed parenthesis, then closed.
    (text) => text.replace(/la\(g\) /, 'la('),
    (text) => text.replace(/la\(/, 'la(g) '),
    // Words taken out from the middle pull notations back up.
    (text) => { const at = text.indexOf(') ', text.length >> 1) + 2; return text.slice(0, at) + text.slice(text.indexOf(') ', at + 20) + 2); },
    // A long stretch added: new lines.
    (text) => text.replace(/\(::\)\s*$/, `${' ti(h)bi(g)'.repeat(30)} (::)`),
  ];
  for (const edit of edits) {
    const shown = await check(edit);
    assert.ok(shown.sameLines, `${edit}: a shown line differs from the fresh drawing's`);
    assert.ok(shown.same, `${edit}: the shown drawing differs from a fresh one`);
    assert.ok(shown.kept > 0, `${edit}: nothing was kept`);
    assert.ok(shown.sameLyrics, `${edit}: a kept notation shows another syllable`);
  }
  assertNoPageErrors(page);
});

test('a long drawing leaves the lines far from the view out, brings them back on scroll and exports them all', async (t) => {
  const page = await pageFor(t, shared);
  await afterRender(page, () => setEditorText(page, `%%\n(c4)${' la(g) mi(h)'.repeat(1500)} (::)`));
  // A second space near the start moves every line after it in the text:
  // those out of the view take their new numbers once they come into it.
  await afterRender(page, () => page.evaluate(() => {
    const editor = document.getElementById('editor');
    const at = editor.value.indexOf(') ') + 1;
    editor.value = `${editor.value.slice(0, at)} ${editor.value.slice(at)}`;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }));
  const atTop = await lineNumbers(page, true);
  assert.deepEqual(atTop.shown, atTop.fresh);
  // The lines in the document: how many, whether the first and the last
  // of the drawing are among them, whether they follow one another, lie
  // near the view (a screen's height around it) and cover it.
  const state = () => page.evaluate((total) => {
    const lines = [...document.querySelectorAll('#chant-preview g.chantLine')];
    const places = lines.map((line) => Number(line.getAttribute('element-index')));
    const boxes = lines.map((line) => line.getBoundingClientRect());
    const column = document.querySelector('.main-column').getBoundingClientRect();
    return {
      shown: lines.length,
      first: places[0] === 0,
      last: places.at(-1) === total - 1,
      together: places.every((place, i) => i === 0 || place === places[i - 1] + 1),
      near: boxes.every((box) => box.bottom > -2.5 * innerHeight && box.top < 3.5 * innerHeight),
      covered: (places[0] === 0 || boxes[0].top < column.top) &&
        (places.at(-1) === total - 1 || boxes.at(-1).bottom > Math.min(column.bottom, innerHeight)),
    };
  }, atTop.total);
  const top = await state();
  assert.ok(atTop.total > 100, `${atTop.total} lines`);
  assert.ok(top.shown < atTop.total / 2, `${top.shown} of ${atTop.total} lines in the document`);
  assert.deepEqual({ ...top, shown: undefined }, { shown: undefined, first: true, last: false, together: true, near: true, covered: true });

  // Scrolled to the end, then to the middle: the lines there come in.
  for (const [where, first, last] of [[1, false, true], [0.5, false, false]]) {
    await page.evaluate((at) => new Promise((resolve) => {
      const column = document.querySelector('.main-column');
      column.scrollTop = (column.scrollHeight - column.clientHeight) * at;
      requestAnimationFrame(() => requestAnimationFrame(resolve));
    }), where);
    const scrolled = await state();
    assert.deepEqual({ ...scrolled, shown: undefined }, { shown: undefined, first, last, together: true, near: true, covered: true }, `scrolled to ${where}`);
    const numbers = await lineNumbers(page, true);
    assert.deepEqual(numbers.shown, numbers.fresh);
  }

  // An export works on the whole drawing, every number as the text's.
  const all = await lineNumbers(page, false);
  assert.equal(all.shown.length, all.total);
  assert.deepEqual(all.shown, all.fresh);
  assertNoPageErrors(page);
});

test('the drawing is laid out again when the preview narrows, without an edit', async (t) => {
  const page = await pageFor(t, shared, { options: { viewport: { width: 1600, height: 900 } } });
  const widths = () => page.evaluate(() => ({
    preview: document.getElementById('chant-preview').clientWidth,
    drawing: document.querySelector('#chant-preview svg').getBoundingClientRect().width,
    text: document.getElementById('editor').value,
  }));
  const wide = await widths();
  assert.ok(Math.abs(wide.drawing - wide.preview) < 1);
  // Narrower, and narrow enough for the settings to move below.
  for (const width of [1000, 700]) {
    const renders = await page.evaluate(() => window.neumora.renderCount);
    await page.setViewportSize({ width, height: 900 });
    await page.waitForFunction((count) => window.neumora.renderCount > count, renders);
    await drawingCurrent(page);
    const narrow = await widths();
    assert.ok(narrow.preview < wide.preview, `${width}: the preview did not narrow`);
    assert.ok(Math.abs(narrow.drawing - narrow.preview) < 1, `${width}: drawing ${narrow.drawing} wide in ${narrow.preview}`);
    assert.equal(narrow.text, wide.text);
  }
  assertNoPageErrors(page);
});

test('the engine measures text in its worker as the page does', async (t) => {
  const sample = await readFile(fixture, 'utf8');
  const page = await pageFor(t, shared);
  const drawings = await page.evaluate(async (gabc) => {
    const { loadEngine, loadedEngineThread } = await import('./js/engine.js');
    const { chantFont, loadFaces } = await import('./js/fonts.js');
    const worker = await loadEngine();
    const inPage = await (await import('./engine/neumora.js')).default();
    const out = { thread: loadedEngineThread() };
    for (const font of [chantFont(), "'Palatino', serif"]) {
      const settings = { ...window.neumora.userSettings, textFont: font, font };
      await loadFaces(font);
      const a = await worker.renderPreview(gabc, settings, 900, false);
      const b = inPage.renderPreview(gabc, settings, 900, false);
      out[font] = { status: a.status, same: a.svg === b.svg, length: a.svg.length };
    }
    return out;
  }, sample);
  const { thread, ...fonts } = drawings;
  assert.equal(thread, 'worker');
  for (const [font, drawing] of Object.entries(fonts)) {
    assert.equal(drawing.status, 'drawn', font);
    assert.ok(drawing.same, `${font}: the worker's drawing differs from the page's`);
  }
  assertNoPageErrors(page);
});

test('a redraw goes to the page\'s thread only when short, learnt from those before, with its faces loaded', async (t) => {
  const page = await pageFor(t, shared);
  const picks = await page.evaluate(async () => {
    const { EngineChoice } = await import('./js/engine-choice.js');
    // A face the page knows of but has not loaded.
    document.fonts.add(new FontFace('Never Loaded', 'url(fonts/none.woff2)'));
    const text = (length) => 'a'.repeat(length);
    const serif = { textFont: 'serif', font: 'serif' };
    const fresh = new EngineChoice();
    const learnt = new EngineChoice();
    learnt.learn(1000, null);
    const before = learnt.onPage(text(1000), serif);
    learnt.learn(1000, 2);
    const failed = new EngineChoice();
    failed.learn(1000, 2);
    failed.pageFailed();
    // Slow redraws of late move the choice back to the worker.
    const slowed = new EngineChoice();
    slowed.learn(1000, 2);
    slowed.learn(1000, 40);
    // The worker's times, slower than the page's while typing, count for half.
    const fromWorker = (...times) => {
      const choice = new EngineChoice();
      for (const [ms, where] of times) choice.learn(1000, ms, where);
      return choice.onPage(text(1000), serif);
    };
    return {
      'the worker twice over the budget': fromWorker([20, 'worker']),
      'the worker far over it': fromWorker([40, 'worker']),
      'tried on the page, over the budget there too': fromWorker([20, 'worker'], [20, 'page']),
      'nothing learnt yet': fresh.onPage(text(10), serif),
      'only a missing time learnt': before,
      'as long as those before': learnt.onPage(text(1000), serif),
      'a few characters': learnt.onPage(text(10), serif),
      'ten times longer': learnt.onPage(text(10000), serif),
      'its text face not loaded': learnt.onPage(text(1000), { textFont: "'Never Loaded', serif", font: 'serif' }),
      'the user\'s face not loaded': learnt.onPage(text(1000), { textFont: 'serif', font: "'Never Loaded'" }),
      'after a fault on the page\'s thread': failed.onPage(text(1000), serif),
      'after slow redraws': slowed.onPage(text(1000), serif),
    };
  });
  assert.deepEqual(picks, {
    'the worker twice over the budget': true,
    'the worker far over it': false,
    'tried on the page, over the budget there too': false,
    'nothing learnt yet': false,
    'only a missing time learnt': false,
    'as long as those before': true,
    'a few characters': true,
    'ten times longer': false,
    'its text face not loaded': false,
    'the user\'s face not loaded': false,
    'after a fault on the page\'s thread': false,
    'after slow redraws': false,
  });
});

test('a fault in the page\'s engine shows its message and the worker draws the next keystroke', async (t) => {
  const page = await pageFor(t, shared);
  const outcome = await page.evaluate(async () => {
    const { loadPageEngine } = await import('./js/engine.js');
    const editor = document.getElementById('editor');
    const type = async (text) => {
      editor.value = text;
      editor.dispatchEvent(new Event('input', { bubbles: true }));
      await window.neumora.drawn();
      const preview = document.getElementById('chant-preview');
      return {
        message: preview.querySelector('p')?.textContent ?? null,
        lyrics: [...preview.querySelectorAll('svg text.lyric')].map((el) => el.textContent).join('').replace(/-/g, ''),
      };
    };
    // Short texts, drawn on the page's thread once its engine is in (and it
    // is quick enough there); that engine then fails.
    await type('%%\n(c4) Ky(f)ri(g)e(h)');
    const onPage = await loadPageEngine();
    await type('%%\n(c4) Ky(f)ri(g)e(g)');
    let calls = 0;
    onPage.renderPreview = () => {
      calls += 1;
      throw new Error('guasto simulato');
    };
    // The page's thread draws once the redraws learnt so far are short
    // enough (the start-up's first ones are slow): type until it is asked.
    let failed = null;
    for (const pitch of 'hgfhgf') {
      failed = await type(`%%\n(c4) Glo(f)ri(g)a(${pitch})`);
      if (calls > 0) break;
    }
    const next = await type('%%\n(c4) San(f)ctus(g)');
    return { failed, next, calls, text: editor.value };
  });
  // Whichever engine drew it, the shown drawing or message is that of the
  // text (its first letter is the initial, not a lyric).
  if (outcome.calls > 0) {
    assert.equal(outcome.failed.message, 'Errore nel rendering del GABC: guasto simulato');
    assert.equal(page.consoleErrors.splice(0).length, 1);
  } else {
    assert.deepEqual(outcome.failed, { message: null, lyrics: 'loria' });
  }
  assert.deepEqual(outcome.next, { message: null, lyrics: 'anctus' });
  assert.ok(outcome.calls <= 1, 'the failed engine was asked again');
  assert.equal(outcome.text, '%%\n(c4) San(f)ctus(g)');
  assertNoPageErrors(page);
});

test('new lines and frames are swept for active content when only they are parsed', async (t) => {
  const page = await pageFor(t, shared);
  const shown = await page.evaluate(async () => {
    const { DrawingView } = await import('./js/drawing-view.js');
    const head = (height) => '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"' +
      ` width="10" height="${height}"><g><defs/>`;
    const line = (body) => `<g class="chantLine" transform="translate(0,1)">${body}</g>`;
    const clean = line('<text class="lyric">a</text>');
    const notation = (body) => `<g class="ChantNotationElement Punctum" transform="translate(1,0)">${body}</g>`;
    const hostile = [
      line(`<g class="staffLines"/>${notation('<text class="lyric">a</text>')}${notation('<use onclick="x()"/>')}`),
      line('<text class="lyric" onclick="x()">b</text>'),
      line('<script>x()</script>'),
      line('<a xlink:href="&#106;avascript:x()"><text>c</text></a>'),
      line('<g\tONLOAD="x()"/>'),
    ];
    const view = new DrawingView();
    const first = view.update(`${head(10)}${clean}</g></svg>`);
    return hostile.flatMap((bad, i) => [
      // A new line under the shown frame, then a new frame as well.
      view.update(`${head(10)}${clean}${bad}</g></svg>`),
      view.update(`${head(20 + i)}<text onmouseover="x()">t</text>${clean}${bad}</g></svg>`),
    ].map((root) => ({ same: root === first, markup: root.outerHTML })));
  });
  for (const { same, markup } of shown) {
    assert.ok(same, 'the drawing was parsed whole');
    assert.ok(!/onclick|onload|onmouseover|<script|javascript/i.test(markup), markup);
  }
  assertNoPageErrors(page);
});
