#!/usr/bin/env node
// Start to first drawing, N times each:
//   page:    the editor page in Chromium, from the navigation's start to the
//            first drawing in the preview (and when the engine was ready);
//   desktop: the desktop host in self-test mode under Xvfb, from the
//            process's start to the first drawing (the self-test's own
//            figure, startupToFirstDrawingMs), when the host is built.
//            The desktop's figure is split into the host's own steps
//            (process start -> GTK ready, page view created, load requested,
//            window shown, load committed ...), then the page's marks from
//            its navigation's start (engine ready, page shown, first
//            drawing), all as times since the process started.
// Usage: node bench/startup.mjs [--desktop] [runs] [path/to/neumora ...]
//   (site: build-wasm/site, or $NEUMORA_SITE; host: build/host/neumora);
//   several hosts (other builds, each carrying its own page) are started in
//   turn, so that all see the same machine load. --desktop skips the page in
//   Chromium.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, launchBrowser } from '../tests/web/harness.mjs';
import { summary } from './page-summary.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const desktopOnly = args[0] === '--desktop';
if (desktopOnly) args.shift();
const runs = Number(args[0] ?? 10);
const hosts = args.length > 1 ? args.slice(1) : [path.join(root, 'build', 'host', 'neumora')];

function watchFirstDrawing() {
  window.__firstDrawing = new Promise((resolve) => {
    new MutationObserver((records, observer) => {
      if (document.querySelector('#chant-preview svg')) {
        observer.disconnect();
        resolve(performance.now());
      }
    }).observe(document, { childList: true, subtree: true });
  });
}

async function pageStartUp() {
  const site = await serveSite();
  const browser = await launchBrowser();
  const drawn = [];
  const ready = [];
  try {
    for (let i = 0; i < runs; i += 1) {
      const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
      const page = await context.newPage();
      await page.addInitScript(watchFirstDrawing);
      await page.goto(`${site.url}transcriber.html`);
      const times = await page.evaluate(async () => {
        const readyAt = await window.neumora.engineReady.then(() => performance.now());
        return { drawn: await window.__firstDrawing, ready: readyAt };
      });
      drawn.push(times.drawn);
      ready.push(times.ready);
      await context.close();
    }
  } finally {
    await browser.close();
    site.stop();
  }
  console.log(summary('page: engine ready', ready));
  console.log(summary('page: first drawing', drawn));
}

function selfTest(binary, report) {
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1600x1000x24 -nolisten tcp', binary], {
    env: { ...process.env, NEUMORA_SELF_TEST: report },
    stdio: 'ignore',
    timeout: 90000,
  });
  if (run.status !== 0 || !existsSync(report)) throw new Error(`the host's self-test failed (${run.status})`);
  const result = JSON.parse(readFileSync(report, 'utf8'));
  const marks = result.page?.marks ?? {};
  const navigation = result.processStartEpochMs && result.page?.timeOrigin
    ? result.page.timeOrigin - result.processStartEpochMs : null;
  // Older hosts report no steps of their own.
  // The first of each measured step of the render cycle: its duration.
  const firstMeasures = {};
  for (const [name, , duration] of result.page?.measures ?? []) firstMeasures[name] ??= duration;
  const contentLoaded = result.page?.pageTiming?.domContentLoaded ?? null;
  return { first: result.startupToFirstDrawingMs, navigation, marks, contentLoaded, steps: result.host?.steps ?? {},
    firstMeasures };
}

function desktopStartUp() {
  const missing = hosts.find((binary) => !existsSync(binary));
  if (missing) {
    console.log(`desktop: no host at ${missing}; skipped`);
    return;
  }
  const dir = mkdtempSync(path.join(tmpdir(), 'neumora-startup-'));
  const results = hosts.map(() => []);
  try {
    for (let i = 0; i < runs; i += 1) {
      hosts.forEach((binary, h) => results[h].push(selfTest(binary, path.join(dir, `report-${h}-${i}.json`))));
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  hosts.forEach((binary, h) => {
    const label = hosts.length > 1 ? `desktop (${binary})` : 'desktop';
    const of = (pick) => results[h].map(pick).filter((value) => typeof value === 'number');
    console.log(summary(`${label}: first drawing`, of((r) => r.first)));
    // The page's own part: from its navigation's start to its first drawing.
    console.log(summary('  page: navigation to drawing', of((r) => (r.navigation === null ? null : r.first - r.navigation))));
    // Every step as a time since the process started, in the order of
    // their medians: the host's, then the page's placed after its
    // navigation's start.
    const steps = new Map();
    const add = (name, pick) => {
      const times = of(pick);
      if (times.length) steps.set(name, times);
    };
    for (const step of Object.keys(results[h][0].steps)) add(`  host ${step}`, (r) => r.steps[step]);
    add('  page navigation start', (r) => r.navigation);
    add('  page content loaded', (r) => (r.navigation === null || r.contentLoaded === null
      ? null : r.navigation + r.contentLoaded));
    // Every mark the page made (an older page makes fewer).
    const marks = new Set(results[h].flatMap((r) => Object.keys(r.marks)));
    for (const mark of marks) {
      add(`  page ${mark.replace(/^neumora:/, '')}`, (r) => (r.navigation === null || r.marks[mark] === undefined
        ? null : r.navigation + r.marks[mark]));
    }
    const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
    [...steps].sort((a, b) => median(a[1]) - median(b[1]))
      .forEach(([name, times]) => console.log(summary(name, times)));
    // How long the first drawing's own steps took: the engine's call as the
    // page waits for it (with the worker loading its faces first), the
    // worker's render alone, and showing it.
    for (const [name, label] of [['neumora:engine', 'engine call'], ['neumora:worker', "worker's render"],
      ['neumora:show', 'show']]) {
      const times = of((r) => r.firstMeasures?.[name]);
      if (times.length) console.log(summary(`  first drawing's ${label} (duration)`, times));
    }
  });
  if (hosts.length > 1) {
    console.log('first drawing, side by side:');
    hosts.forEach((binary, h) => console.log(summary(`  ${binary}`,
      results[h].map((r) => r.first).filter((value) => typeof value === 'number'))));
    // Each host's start against the first host's in the same round: the
    // machine's load changes more slowly than a round, so the differences
    // are steadier than either figure alone.
    console.log(`difference to ${hosts[0]}, round by round (whole start; the page's own part):`);
    const pagePart = (r) => (r.navigation === null ? NaN : r.first - r.navigation);
    hosts.slice(1).forEach((binary, k) => {
      const paired = (pick) => results[k + 1].map((r, i) => pick(r) - pick(results[0][i]))
        .filter((value) => !Number.isNaN(value));
      console.log(summary(`  ${binary}`, paired((r) => r.first)));
      console.log(summary('    page part', paired(pagePart)));
    });
  }
}

console.log(`${runs} start-ups each`);
if (!desktopOnly) await pageStartUp();
desktopStartUp();
