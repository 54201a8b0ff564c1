#!/usr/bin/env node
// The engine's first redraws after start-up, timed in Chromium: the page is
// opened, drawn, and left alone for a few seconds (a user reading the chant
// before typing); then the engine draws as a keystroke's redraw would,
//   page: the sample hymn with a syllable typed in its middle, on the page's
//         own thread (short texts are drawn there), calls 120 ms apart;
//   worker: a 50 KB chant, by the engine in its worker (long texts are).
// Each figure is per call, its place in the row its order after start-up:
// WebAssembly code runs unoptimised until it has run a while, and the
// page's instance has measured no text yet.
//
// With --before SITE the same is timed on that other build of the site, a
// page of each in turn, so that both see the same load.
//
// Usage: node bench/page-first-redraws.mjs [--before SITE] [rounds]
//   (site: build-wasm/site, or $NEUMORA_SITE)
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';
import { sampleHymn, chantOfSize } from './page-texts.mjs';
import { summary } from './page-summary.mjs';

const args = process.argv.slice(2);
const beforeAt = args.indexOf('--before');
const beforeSite = beforeAt >= 0 ? args.splice(beforeAt, 2)[1] : null;
const rounds = Number(args[0] ?? 3);
const IDLE_MS = 3000;
const CALLS = 5;

// Runs in the page: the first calls on its own thread or in the worker (one
// kind per page: the instances share their compiled code, so that calls on
// one thread make the other's quicker).
async function firstCalls({ kind, hymn, long, calls }) {
  const { loadEngine, loadPageEngine } = await import('./js/engine.js');
  const { chantFont } = await import('./js/fonts.js');
  const settings = { ...window.neumora.userSettings, textFont: chantFont() };
  const width = document.getElementById('chant-preview').clientWidth;
  const times = [];
  if (kind === 'page') {
    const middle = hymn.indexOf(') ', hymn.length >> 1) + 2;
    const onPage = await loadPageEngine();
    for (let i = 0; i < calls && onPage; i += 1) {
      await new Promise((resolve) => setTimeout(resolve, 120));
      const start = performance.now();
      onPage.renderPreview(hymn.slice(0, middle) + 'la(g) '.slice(0, i + 1) + hymn.slice(middle), settings, width, false);
      times.push(performance.now() - start);
    }
    return times;
  }
  const engine = await loadEngine();
  for (let i = 0; i < calls; i += 1) {
    const start = performance.now();
    await engine.renderPreview(long.slice(0, long.length - i), settings, width, false);
    times.push(performance.now() - start);
  }
  return times;
}

const sites = [];
if (beforeSite) sites.push({ label: 'before: ', site: await serveSite(beforeSite) });
sites.push({ label: beforeSite ? 'now:    ' : '', site: await serveSite() });
const browser = await launchBrowser();
try {
  const hymn = await sampleHymn();
  const long = await chantOfSize(51000);
  for (const entry of sites) entry.rows = { page: [], worker: [] };
  for (let r = 0; r < rounds; r += 1) {
    for (const kind of ['page', 'worker']) {
      for (const entry of sites) {
        const page = await openDrawnPage(browser, entry.site.url);
        await page.waitForTimeout(IDLE_MS);
        entry.rows[kind].push(await page.evaluate(firstCalls, { kind, hymn, long, calls: CALLS }));
        await page.context().close();
      }
    }
  }
  console.log(`The first ${CALLS} redraws ${IDLE_MS / 1000} s after start-up, ${rounds} page loads each; ` +
    `Chromium ${browser.version()}`);
  const kinds = { page: `sample hymn on the page's thread (ms)`, worker: `${long.length}-character chant in the worker (ms)` };
  for (const [kind, title] of Object.entries(kinds)) {
    console.log(title);
    for (const { label, rows } of sites) {
      for (const row of rows[kind]) console.log(`  ${label}${row.map((ms) => ms.toFixed(1).padStart(8)).join('')}`);
      console.log(summary(`  ${label}all`, rows[kind].flat()));
    }
  }
} finally {
  await browser.close();
  for (const { site } of sites) site.stop();
}
