// The engine's drawing as bytes already cut into lines (renderPreviewPacked,
// for the worker) is the drawing renderPreview gives as text, cut as the
// page's own packLines cuts it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors } from './harness.mjs';
import { sampleHymn, chantOfSize } from '../../bench/page-texts.mjs';

const shared = useBrowser();

test('a drawing handed over as bytes is the text drawing, cut as the page cuts it', async (t) => {
  const page = await pageFor(t, shared);
  const texts = [await sampleHymn(), await chantOfSize(4000), '(c4) a(f)', '', 'name: x;\n%%\n(c4) a(f'];
  const compared = await page.evaluate(async (texts) => {
    const { packLines } = await import('./js/drawing-lines.js');
    const engine = await (await import('./engine/neumora.js')).default();
    const settings = { ...window.neumora.userSettings };
    const same = (a, b) => a.length === b.length && a.every((value, i) => Object.is(value, b[i]));
    return texts.map((text) => {
      const { svg, ...rest } = engine.renderPreview(text, settings, 700, false);
      const { svgBytes, lines, ...packedRest } = engine.renderPreviewPacked(text, settings, 700, false);
      const expected = packLines(svg, new TextEncoder());
      const bytes = new TextEncoder().encode(svg);
      return {
        status: rest.status,
        rest: JSON.stringify(rest) === JSON.stringify(packedRest),
        bytes: same(Array.from(svgBytes), Array.from(bytes)),
        lines: expected === null ? lines === null
          : ['bounds', 'offsets', 'firsts'].every((name) => same(Array.from(lines[name]), Array.from(expected[name]))),
        lineCount: expected ? expected.offsets.length : 0,
      };
    });
  }, texts);
  for (const result of compared) assert.deepEqual({ ...result, lineCount: 0 }, { ...result, rest: true, bytes: true, lines: true, lineCount: 0 });
  assert.deepEqual(compared.map(({ status }) => status), ['drawn', 'drawn', 'drawn', 'empty', 'drawn']);
  assert.ok(compared[1].lineCount > 3);
  assertNoPageErrors(page);
});
