// The engine's warm-up after start-up: the page's instance draws the chant
// shown a few more times while the page is idle.
// Those drawings are thrown away: the preview, the render count and the
// problems shown stay as they were, and a keystroke typed meanwhile is drawn
// as any other.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, drawingCurrent } from './harness.mjs';

const shared = useBrowser();

test('warm-up drawings leave the preview, the render count and the problem list as they were', async (t) => {
  const page = await pageFor(t, shared);
  const before = await page.evaluate(() => ({
    count: window.neumora.renderCount,
    preview: document.getElementById('chant-preview').innerHTML,
  }));
  await page.waitForFunction(() => performance.getEntriesByName('neumora:warm-up').length >= 1);
  const after = await page.evaluate(() => ({
    count: window.neumora.renderCount,
    preview: document.getElementById('chant-preview').innerHTML,
  }));
  assert.equal(after.count, before.count, 'a warm-up drawing was counted as a render');
  assert.ok(after.preview === before.preview, 'a warm-up drawing changed the preview');
  assertNoPageErrors(page);
});

test('keystrokes typed while the engine warms up are drawn, the last one last', async (t) => {
  const page = await pageFor(t, shared);
  await page.evaluate(() => {
    const editor = document.getElementById('editor');
    editor.focus();
    editor.setSelectionRange(editor.value.length, editor.value.length);
  });
  await page.keyboard.type(' la(g)', { delay: 20 });
  await drawingCurrent(page);
  const { shown, text } = await page.evaluate(() => ({
    shown: window.neumora.shownText,
    text: document.getElementById('editor').value,
  }));
  assert.ok(text.endsWith(' la(g)'));
  assert.equal(shown, text);
  assertNoPageErrors(page);
});

test('a warm-up drawing\'s text is the chant cut at a line\'s end to a bounded length', async (t) => {
  const page = await pageFor(t, shared);
  const cases = await page.evaluate(async () => {
    const { warmUpText } = await import('./js/engine-warm-up.js');
    const line = 'a(f)b(g)c(h) '.repeat(20);
    const long = Array.from({ length: 40 }, () => line).join('\n');
    const oneLine = 'a(f)'.repeat(2000);
    return [
      ['short text', warmUpText('a(f)'), 'a(f)'],
      ['long text, whole lines', warmUpText(long).length <= 3000 && long.startsWith(warmUpText(long)) &&
        long[warmUpText(long).length] === '\n', true],
      ['long text of one line', warmUpText(oneLine).length, 3000],
    ];
  });
  for (const [name, got, expected] of cases) assert.deepEqual(got, expected, name);
});
