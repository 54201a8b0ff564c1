// The cursor's outline after typing: it is placed once per keystroke, and
// always over the drawing shown, never over the one before it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, drawingCurrent } from './harness.mjs';

const shared = useBrowser();

// Where the outline is, and whether it is the box around the elements drawn
// from the source position it names (its padding apart), as they are drawn.
const outlined = (page) => page.evaluate(() => {
  const box = document.querySelector('.source-highlight');
  if (!box?.isConnected) return null;
  const r = box.getBoundingClientRect();
  const rects = [...document.querySelectorAll(`#chant-preview svg [source-index="${box.dataset.sourceIndex}"]`)]
    .map((element) => element.getBoundingClientRect()).filter((e) => e.width > 0 || e.height > 0);
  const around = {
    left: Math.min(...rects.map((e) => e.left)) - 2,
    top: Math.min(...rects.map((e) => e.top)) - 2,
    right: Math.max(...rects.map((e) => e.right)) + 2,
    bottom: Math.max(...rects.map((e) => e.bottom)) + 2,
  };
  return {
    at: Number(box.dataset.sourceIndex),
    fits: rects.length > 0 && ['left', 'top', 'right', 'bottom'].every((side) => Math.abs(r[side] - around[side]) < 0.5),
  };
});

test('after each keystroke the outline is around what the new drawing draws at the cursor', async (t) => {
  const page = await pageFor(t, shared);
  await page.evaluate(() => {
    const editor = document.getElementById('editor');
    editor.value = 'name: t;\n%%\n(c4) Ky(f)ri(g)e(h) (::)';
    editor.dispatchEvent(new Event('input', { bubbles: true }));
    editor.focus();
    editor.setSelectionRange(editor.value.indexOf(' (::)'), editor.value.indexOf(' (::)'));
  });
  // Each step: what is typed or pressed, then what the outline must name.
  // The deletes keep the cursor where it is, and the syllable outlined
  // grows shorter under it.
  const syllable = (text) => text.indexOf(' la') + 1;
  const steps = [
    [{ type: ' la(j)' }, (text) => text.indexOf('j)')],
    [{ press: 'ArrowLeft' }, (text) => text.indexOf('j)')],
    [{ press: 'ArrowLeft' }, (text) => text.indexOf('j)')],
    [{ press: 'ArrowLeft' }, syllable],
    [{ type: 'xxxx' }, syllable],
    [{ press: 'ArrowLeft' }, syllable],
    [{ press: 'ArrowLeft' }, syllable],
    [{ press: 'Delete' }, syllable],
    [{ press: 'Delete' }, syllable],
  ];
  for (const [{ type, press }, expected] of steps) {
    if (type) await page.keyboard.type(type);
    else await page.keyboard.press(press);
    await drawingCurrent(page);
    const text = await page.evaluate(() => document.getElementById('editor').value);
    const at = expected(text);
    await page.waitForFunction((want) => document.querySelector('.source-highlight')?.dataset.sourceIndex === String(want), at);
    // Two frames later it is still there, around the drawing shown.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.deepEqual(await outlined(page), { at, fits: true }, `after ${type ?? press} in ${JSON.stringify(text)}`);
  }
  assert.ok((await page.evaluate(() => document.getElementById('editor').value)).includes(' laxx(j)'));
  assertNoPageErrors(page);
});
