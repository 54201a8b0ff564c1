// Keystrokes that make a staff line taller or shorter: the lines below it
// move down or up, keep their elements, and the page reads their source
// positions as the engine's fresh drawing has them; an export is that
// drawing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setEditorText } from './harness.mjs';

const shared = useBrowser();

// In the page: applies an edit, waits for its drawing and tells which lines
// are the elements shown before, where the lines are, whether the source
// positions read from the shown lines and the export are the fresh drawing's.
const afterEdit = (page, from, to) => page.evaluate(async ([search, replacement]) => {
  const preview = document.getElementById('chant-preview');
  const editor = document.getElementById('editor');
  const lines = () => [...preview.querySelectorAll('g.chantLine')];
  lines().forEach((line, i) => { line.dataset.was = String(i); });
  const placesBefore = lines().map((line) => line.getAttribute('transform'));
  editor.value = editor.value.replace(search, replacement);
  editor.dispatchEvent(new Event('input', { bubbles: true }));
  await window.neumora.drawn();

  const { loadEngine } = await import('./js/engine.js');
  const { chantFont } = await import('./js/fonts.js');
  const { DrawingView } = await import('./js/drawing-view.js');
  const { sourceIndexOf } = await import('./js/line-culling.js');
  const { shownDrawing } = await import('./js/export/wrapper.js');
  const engine = await loadEngine();
  const result = await engine.renderPreview(editor.value, { ...window.neumora.userSettings, textFont: chantFont() },
    preview.clientWidth, false);
  const fresh = new DrawingView().update(result.svg);
  const positions = (root, indexOf) => [...root.querySelectorAll('g.chantLine [source-index]')].map(indexOf);
  const shownPositions = positions(preview, sourceIndexOf);
  const freshPositions = positions(fresh, (element) => Number(element.getAttribute('source-index')));
  const was = lines().map((line) => line.dataset.was ?? null);
  const places = lines().map((line) => line.getAttribute('transform'));
  const serialize = (node) => new XMLSerializer().serializeToString(node);
  const shown = shownDrawing().cloneNode(true);
  shown.removeAttribute('style');
  shown.querySelectorAll('[data-was]').forEach((line) => line.removeAttribute('data-was'));
  (await import('./js/preview.js')).cullFarLines();
  return {
    was,
    moved: places.filter((place, i) => place !== placesBefore[i]).length,
    samePositions: JSON.stringify(shownPositions) === JSON.stringify(freshPositions),
    sameExport: serialize(shown) === serialize(fresh),
  };
}, [from, to]);

test('a line grown taller moves the lines below it, which keep their elements, and back', async (t) => {
  const page = await pageFor(t, shared);
  // A note high above the staff in the first line, then back where it was.
  for (const [from, to] of [['que(f)', 'que(m)'], ['que(m)', 'que(f)']]) {
    const shown = await afterEdit(page, from, to);
    assert.ok(shown.was.length >= 8, `${shown.was.length} lines`);
    assert.ok(shown.moved >= shown.was.length - 1, `${from} -> ${to}: the lines below did not move`);
    assert.deepEqual(shown.was.slice(1), shown.was.slice(1).map((_, i) => String(i + 1)),
      `${from} -> ${to}: a line below was made anew`);
    assert.ok(shown.samePositions, `${from} -> ${to}: a source position reads otherwise than in a fresh drawing`);
    assert.ok(shown.sameExport, `${from} -> ${to}: the export differs from a fresh drawing`);
  }
  assertNoPageErrors(page);
});

test('a lyric that spells a numbered attribute is shown as typed after each edit of it', async (t) => {
  const page = await pageFor(t, shared);
  const lyrics = () => page.$$eval('#chant-preview g.chantLine text.lyric', (texts) => texts.map((text) => text.textContent).join('|'));
  // The engine writes a lyric's quotes as they are: the text looks like an
  // attribute whose value changes, and nothing else does.
  for (const value of ['1', '2', '12']) {
    await afterRender(page, () => setEditorText(page, `%%\n(c4) Ky(f)ri(g)e x id="${value}"(h) e(g)le(f)i(e)son.(f) (::)`));
    assert.ok((await lyrics()).includes(`id="${value}"`), `${value}: ${await lyrics()}`);
  }
  assertNoPageErrors(page);
});
