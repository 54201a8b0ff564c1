// The engine's text measures follow the page's faces: a face that finishes
// loading after a render (the page knew of it, but had not loaded it) makes
// the next render measure again, with the face, instead of reusing the
// measures of the face that stood in for it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors } from './harness.mjs';

const shared = useBrowser();

test('a face that loads between two renders changes the measures of the next', async (t) => {
  const page = await pageFor(t, shared);
  const drawings = await page.evaluate(async () => {
    const engine = await (await import('./engine/neumora.js')).default();
    const face = new FontFace('Late Face', 'url(fonts/EBGaramond12-Bold.otf)');
    document.fonts.add(face);
    const settings = { ...window.neumora.userSettings, textFont: "'Late Face', monospace", font: "'Late Face', monospace" };
    const gabc = 'name: x;\n%%\n(c4) Glo(f)ri(g)a(h) in(g) ex(f)cel(g)sis(h)\n';
    const draw = () => engine.renderPreview(gabc, settings, 900, false).svg;
    const before = [draw(), draw()];
    await face.load();
    const after = [draw(), draw()];
    return { before, after };
  });
  assert.equal(drawings.before[0], drawings.before[1]);
  assert.notEqual(drawings.after[0], drawings.before[0], 'the drawing kept the stand-in face\'s measures');
  assert.equal(drawings.after[0], drawings.after[1]);
  assertNoPageErrors(page);
});
