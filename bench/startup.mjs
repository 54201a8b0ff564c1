#!/usr/bin/env node
// Start to first drawing, N times each:
//   page:    the editor page in Chromium, from the navigation's start to the
//            first drawing in the preview (and when the engine was ready);
//   desktop: the desktop host in self-test mode under Xvfb, from the
//            process's start to the first drawing (the self-test's own
//            figure, startupToFirstDrawingMs), when the host is built.
//            With the page's own marks, the desktop's figure is split into
//            process start -> navigation start (the window and the page's
//            process), and navigation start -> engine ready, page shown,
//            first drawing.
// Usage: node bench/startup.mjs [runs] [path/to/neumora] [path/to/other/neumora]
//   (site: build-wasm/site, or $NEUMORA_SITE; host: build/host/neumora); a
//   second host (another build) is started in turn with the first.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, launchBrowser } from '../tests/web/harness.mjs';
import { summary } from './page-summary.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const runs = Number(process.argv[2] ?? 10);
const host = process.argv[3] ?? path.join(root, 'build', 'host', 'neumora');
const otherHost = process.argv[4] ?? null;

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
  return { first: result.startupToFirstDrawingMs, navigation, marks };
}

function desktopStartUp() {
  const hosts = [host, otherHost].filter(Boolean);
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
    const navigation = of((r) => r.navigation);
    if (navigation.length) console.log(summary('  process -> navigation start', navigation));
    for (const mark of ['worker-compiling', 'engine-ready', 'page-shown', 'first-drawing']) {
      const times = of((r) => r.marks[`neumora:${mark}`]);
      if (times.length) console.log(summary(`  navigation -> ${mark}`, times));
    }
  });
}

console.log(`${runs} start-ups each`);
await pageStartUp();
desktopStartUp();
