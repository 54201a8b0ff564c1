// The engine's drawing as bytes already cut into lines (renderPreviewPacked,
// for the worker) reads back on the page as the drawing renderPreview gives
// as text, split as the page splits a text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors } from './harness.mjs';
import { sampleHymn, chantOfSize } from '../../bench/page-texts.mjs';

const shared = useBrowser();

test('a drawing handed over as bytes is the text drawing, cut as the page cuts it', async (t) => {
  const page = await pageFor(t, shared);
  const texts = [await sampleHymn(), await chantOfSize(4000), '(c4) a(f)', '', 'name: x;\n%%\n(c4) a(f'];
  const compared = await page.evaluate(async (texts) => {
    const { PackedDrawing, splitText, firstIndexOf } = await import('./js/drawing-lines.js');
    const engine = await (await import('./engine/neumora.js')).default();
    const settings = { ...window.neumora.userSettings };
    const same = (a, b) => a.length === b.length && a.every((value, i) => Object.is(value, b[i]));
    return texts.map((text) => {
      const { svg, ...rest } = engine.renderPreview(text, settings, 700, false);
      const { svgBytes, lines, ...packedRest } = engine.renderPreviewPacked(text, settings, 700, false);
      const expected = splitText(svg);
      const bytes = new TextEncoder().encode(svg);
      const read = expected && lines && new PackedDrawing(svgBytes, lines, new TextDecoder()).split();
      return {
        status: rest.status,
        rest: JSON.stringify(rest) === JSON.stringify(packedRest),
        bytes: same(Array.from(svgBytes), Array.from(bytes)),
        lines: expected === null ? lines === null
          : Boolean(read) && read.frame === expected.frame && read.rootTag === expected.rootTag &&
            read.lines.length === expected.lines.length && expected.lines.every((line, i) => read.textAt(i) === line) &&
            same(read.offsets, expected.offsets) && same(read.firsts, expected.lines.map(firstIndexOf)),
        lineCount: expected ? expected.lines.length : 0,
      };
    });
  }, texts);
  for (const result of compared) assert.deepEqual({ ...result, lineCount: 0 }, { ...result, rest: true, bytes: true, lines: true, lineCount: 0 });
  assert.deepEqual(compared.map(({ status }) => status), ['drawn', 'drawn', 'drawn', 'empty', 'drawn']);
  assert.ok(compared[1].lineCount > 3);
  assertNoPageErrors(page);
});
