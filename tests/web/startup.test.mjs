// Start-up: the text box holds the sample hymn at once, the preview stays
// empty until the page has been shown, then the first drawing shows the hymn.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { useBrowser, pageFor, assertNoPageErrors, setEditorText, afterRender } from './harness.mjs';

const shared = useBrowser();
const fixture = new URL('../fixtures/sample-hymn.gabc', import.meta.url);

// Runs before the page's own scripts: notes what the page looks like when its
// document has loaded and when the first drawing appears.
function watchStartUp() {
  const seen = { startedAt: performance.now(), firstDrawingAt: null, firstFrameAt: null, atContentLoaded: null };
  window.__startUp = seen;
  document.addEventListener('DOMContentLoaded', () => {
    requestAnimationFrame(() => { seen.firstFrameAt = performance.now(); });
    seen.atContentLoaded = {
      editor: document.getElementById('editor').value,
      drawing: document.querySelector('#chant-preview svg') !== null,
      previewChildren: document.getElementById('chant-preview').childElementCount,
    };
  });
  new MutationObserver((records, observer) => {
    if (document.querySelector('#chant-preview svg')) {
      seen.firstDrawingAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true });
}

test('the sample fixture has ten lines, trailing spaces on the stanza lines, no final newline', async () => {
  const sample = await readFile(fixture, 'utf8');
  const lines = sample.split('\n');
  assert.equal(lines.length, 10);
  assert.ok(!sample.endsWith('\n'));
  assert.equal(lines[3], '%%');
  lines.forEach((line, i) => assert.equal(line.endsWith(' '), i >= 4 && i <= 8, `line ${i + 1}`));
});

test('start-up: sample in the text box at once, preview empty until the page has been shown', async (t) => {
  const sample = await readFile(fixture, 'utf8');
  const page = await pageFor(t, shared, { options: { init: watchStartUp } });
  const seen = await page.evaluate(() => window.__startUp);

  // When the document has loaded the text box is filled but nothing is drawn.
  assert.equal(seen.atContentLoaded.editor, sample);
  assert.equal(seen.atContentLoaded.drawing, false);
  assert.equal(seen.atContentLoaded.previewChildren, 0);
  // The drawing is asked for in a task after the page's first frame, so the
  // window never waits for the engine to show the editor.
  assert.ok(seen.firstFrameAt !== null && seen.firstDrawingAt > seen.firstFrameAt,
    `drawn at ${seen.firstDrawingAt} ms, first frame at ${seen.firstFrameAt} ms`);

  const drawing = await page.evaluate(() => {
    // The drawing's root and its lines' sheets.
    const svg = document.getElementById('chant-preview');
    const texts = (selector) => [...svg.querySelectorAll(selector)].map((el) => el.textContent);
    return {
      editor: document.getElementById('editor').value,
      dropCaps: texts('text.dropCap'),
      annotations: texts('text.annotation'),
      lyrics: texts('text.lyric').map((text) => text.replace(/-$/, '')),
    };
  });
  assert.equal(drawing.editor, sample);
  assert.deepEqual(drawing.dropCaps, ['U']);
  assert.deepEqual(drawing.annotations.sort(), ['Hymnus', 'II']);
  assert.deepEqual(drawing.lyrics.slice(0, 6), ['T', 'que', 'ant', 'la', 'xis', 're']);
  for (const word of ['Jo', 'Nún', 'Il', 'Ven', 'Sit', 'A', 'men.']) {
    assert.ok(drawing.lyrics.some((text) => text.endsWith(word)), `lyric ${word}`);
  }
  assertNoPageErrors(page);
});

test('the page without the titles section starts, draws and redraws the same way', async (t) => {
  const page = await pageFor(t, shared, { file: 'index.html' });
  const state = await page.evaluate(() => ({
    titleFields: ['input-title', 'input-subtitle', 'input-supertitle'].filter((id) => document.getElementById(id)),
    headings: [...document.querySelectorAll('.settings-section h3')].map((h) => h.textContent),
    dropCap: document.querySelector('#chant-preview svg text.dropCap')?.textContent,
    titleBlock: document.querySelector('.preview-titles'),
  }));
  assert.deepEqual(state.titleFields, []);
  assert.ok(!state.headings.includes('Titoli'));
  assert.equal(state.dropCap, 'U');
  assert.equal(state.titleBlock, null);

  await afterRender(page, () => setEditorText(page, '%%\n(c4) Ky(f)ri(g)e(h) (::)'));
  const lyrics = await page.$$eval('#chant-preview svg text.lyric', (els) => els.map((el) => el.textContent));
  assert.deepEqual(lyrics.map((text) => text.replace(/-$/, '')), ['y', 'ri', 'e']);
  assertNoPageErrors(page);
});
