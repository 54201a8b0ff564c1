#!/usr/bin/env node
// The WebAssembly engine's own time on long texts in Chromium, beside what
// the same call costs around it: renderPreview in the page's worker (the
// engine's time there, and the whole call with its answer's trip back), and
// on the page's thread: the drawing as text, that text split into lines as
// the page splits a drawing given as text (splitText), and the drawing
// handed over already cut (renderPreviewPacked, where the module has it). Texts: the sample hymn, then the longest corpus chant
// repeated to 4 KB, 50 KB and 1 MB.
// Usage: node bench/engine-wasm.mjs [--before SITE] [runs] [size...]
//   (sizes: hymn 4k 50k 1m; site: build-wasm/site, or $NEUMORA_SITE). With
//   --before, that other build's module runs in the same page beside this
//   one, on the page's thread, each call alternating with this one's: the
//   two are measured under the same load.
import path from 'node:path';
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';
import { sampleHymn, chantOfSize } from './page-texts.mjs';
import { summary } from './page-summary.mjs';

const args = process.argv.slice(2);
const beforeAt = args.indexOf('--before');
const beforeSite = beforeAt >= 0 ? args.splice(beforeAt, 2)[1] : null;
const runs = Number(args[0] ?? 5);
const sizes = args.length > 1 ? args.slice(1) : ['hymn', '4k', '50k', '1m'];
const BYTES = { '4k': 4000, '50k': 50000, '1m': 1 << 20 };

async function measure({ text, runs, before }) {
  const { loadEngine, lastWorkerCallTime } = await import('./js/engine.js');
  const { chantFont } = await import('./js/fonts.js');
  const { splitText } = await import('./js/drawing-lines.js');
  const settings = { ...window.neumora.userSettings, textFont: chantFont() };
  const width = document.getElementById('chant-preview').clientWidth;
  const engine = await loadEngine();
  const inPage = await (await import('./engine/neumora.js')).default();
  const calls = {
    'worker, whole call': (input) => engine.renderPreview(input, settings, width, false),
    'worker, engine': null,
    'page thread, text': (input) => inPage.renderPreview(input, settings, width, false),
    'page thread, text then split': (input) => splitText(inPage.renderPreview(input, settings, width, false).svg),
  };
  if (inPage.renderPreviewPacked) {
    calls['page thread, cut bytes'] = (input) => inPage.renderPreviewPacked(input, settings, width, false);
  }
  if (before) {
    const other = await (await import('./engine-before/neumora.js')).default();
    calls['before: page thread, text'] = (input) => other.renderPreview(input, settings, width, false);
  }
  const figures = Object.fromEntries(Object.keys(calls).map((name) => [name, []]));
  const svgBytes = inPage.renderPreview(text, settings, width, false).svg.length;
  // Each text drawn once first: faces loaded, measures cached, code warm.
  for (let i = 0; i <= runs; i += 1) {
    // Each call differs from the one before by a syllable, as typing does.
    const input = i % 2 ? text : text + ' la(g)';
    // The calls take turns going first, so that none always runs after
    // another's garbage.
    const order = Object.entries(calls);
    if (i % 2) order.reverse();
    for (const [name, call] of order) {
      if (!call) continue;
      const start = performance.now();
      await call(input);
      if (i > 0) figures[name].push(performance.now() - start);
      if (i > 0 && name === 'worker, whole call') figures['worker, engine'].push(lastWorkerCallTime());
    }
  }
  return { figures, svgBytes };
}

const site = await serveSite(process.env.NEUMORA_SITE);
const browser = await launchBrowser();
try {
  const page = await openDrawnPage(browser, site.url);
  if (beforeSite) {
    // The other build's module, served beside this one's on the same page.
    await page.route('**/engine-before/*', (route) =>
      route.fulfill({ path: path.join(beforeSite, 'engine', path.basename(new URL(route.request().url()).pathname)) }),
    );
  }
  console.log(`${runs} calls each after a first one; Chromium ${browser.version()}`);
  for (const size of sizes) {
    const text = size === 'hymn' ? await sampleHymn() : await chantOfSize(BYTES[size]);
    const { figures, svgBytes } = await page.evaluate(measure, { text, runs, before: Boolean(beforeSite) });
    console.log(`${size}: ${text.length} characters, SVG ${svgBytes} characters`);
    for (const [figure, times] of Object.entries(figures)) console.log(summary(`  ${figure}`, times));
  }
} finally {
  await browser.close();
  site.stop();
}
