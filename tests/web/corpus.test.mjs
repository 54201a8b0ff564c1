// Every chant of the shared corpus goes through the WebAssembly engine the
// page loads, measured with the page's canvas, at two widths and with the
// stanzas grouped: nothing traps, throws or hangs, and what is drawn parses
// as SVG. The native suites cover the same chants; this covers what only
// the WebAssembly build can get wrong (its stack, its exceptions, its
// number formatting, the measurer).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { useBrowser, pageFor, assertNoPageErrors } from './harness.mjs';

const shared = useBrowser();
const corpusDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../shared/corpus');

test('the corpus renders in the page without a fault', async (t) => {
  const names = (await readdir(corpusDir)).filter((name) => name.endsWith('.gabc')).sort();
  assert.ok(names.length > 100, `only ${names.length} chants in ${corpusDir}`);
  const chants = await Promise.all(names.map(async (name) => [name, await readFile(path.join(corpusDir, name), 'utf8')]));

  const page = await pageFor(t, shared);
  page.setDefaultTimeout(120000);
  const faults = await page.evaluate(async (chants) => {
    const { loadEngine } = await import('./js/engine.js');
    const engine = await loadEngine();
    const base = { ...window.neumora.userSettings, textFont: "'Garamond', serif" };
    const runs = [
      { width: 1000, settings: base },
      { width: 200, settings: { ...base, scale: 2.5, lyricSize: 32 } },
      { width: 800, settings: { ...base, allVersesToOneLine: true } },
    ];
    const faults = [];
    for (const [name, gabc] of chants) {
      for (const { width, settings } of runs) {
        try {
          const result = await engine.renderPreview(gabc, settings, width, false);
          if (result.status === 'drawn') {
            const doc = new DOMParser().parseFromString(result.svg, 'image/svg+xml');
            if (doc.getElementsByTagName('parsererror').length) faults.push(`${name} @${width}: unparsable drawing`);
          } else if (result.status !== 'renderError' || !result.message) {
            faults.push(`${name} @${width}: ${result.status} ${result.shown}`);
          }
        } catch (error) {
          faults.push(`${name} @${width}: ${error && error.message}`);
        }
      }
    }
    return faults;
  }, chants);
  assert.deepEqual(faults, []);
  assertNoPageErrors(page);
});
