// The command-line renderer draws what the page draws: for the sample hymn
// at the page's settings, every staff line starts at the same notation and
// every lyric stands where the page put it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { useBrowser, pageFor, assertNoPageErrors } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const renderer = process.env.NEUMORA_RENDER ?? path.join(root, 'build', 'cli', 'neumora-render');

const shared = useBrowser();

// Each staff line's first notation (its element-index), and the lyrics'
// positions, read from a drawing's SVG text.
function linesOf(svg) {
  const starts = [...svg.matchAll(/<g class="chantLine"[^>]*element-index="(-?\d+)"/g)].map((m) => Number(m[1]));
  return starts;
}

// Where each notation stands on its line.
function placesOf(svg) {
  return [...svg.matchAll(/<g class="ChantNotationElement[^"]*" transform="translate\(([-\d.e]+),/g)].map((m) => Number(m[1]));
}

function lyricsOf(svg) {
  return [...svg.matchAll(/<text source-index="(\d+)" x="([-\d.e]+)" y="([-\d.e]+)" class="lyric"/g)]
    .map((m) => ({ index: Number(m[1]), x: Number(m[2]), y: Number(m[3]) }));
}

test('the renderer breaks the sample hymn into the page\'s lines', async (t) => {
  const page = await pageFor(t, shared);
  const { text, width, scale, svg } = await page.evaluate(async () => {
    await document.fonts.ready;
    const preview = document.getElementById('chant-preview');
    // The whole drawing, as an export takes it (the preview shows each line on a sheet of its own).
    const { shownDrawing } = await import('./js/export/wrapper.js');
    return {
      text: document.getElementById('editor').value,
      width: preview.clientWidth,
      scale: window.neumora.userSettings?.scale ?? 1.4,
      svg: new XMLSerializer().serializeToString(shownDrawing()),
    };
  });
  assertNoPageErrors(page);
  const run = spawnSync(renderer, ['-', '--width', String(width / scale), '--scale', String(scale)],
    { input: text, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);

  const pageLines = linesOf(svg);
  assert.ok(pageLines.length > 5, `the page drew ${pageLines.length} lines`);
  assert.deepEqual(linesOf(run.stdout), pageLines);

  const pagePlaces = placesOf(svg);
  const cliPlaces = placesOf(run.stdout);
  assert.ok(pagePlaces.length > 100, `the page placed ${pagePlaces.length} notations`);
  assert.equal(cliPlaces.length, pagePlaces.length);
  for (let i = 0; i < pagePlaces.length; i += 1) {
    assert.ok(Math.abs(cliPlaces[i] - pagePlaces[i]) < 0.01,
      `notation ${i}: at ${cliPlaces[i]} on the command line, ${pagePlaces[i]} on the page`);
  }

  const pageLyrics = lyricsOf(svg);
  const cliLyrics = lyricsOf(run.stdout);
  assert.ok(pageLyrics.length > 100, `the page set ${pageLyrics.length} lyrics`);
  assert.equal(cliLyrics.length, pageLyrics.length);
  for (let i = 0; i < pageLyrics.length; i += 1) {
    assert.equal(cliLyrics[i].index, pageLyrics[i].index);
    assert.ok(Math.abs(cliLyrics[i].x - pageLyrics[i].x) < 0.01,
      `lyric ${pageLyrics[i].index}: x ${cliLyrics[i].x} on the command line, ${pageLyrics[i].x} on the page`);
  }
});
