#!/usr/bin/env node
// Times the editor page's vector PDF exports in Chromium: "PDF A4" and
// "PDF (Ritagliato)" of the sample hymn, from the click to the finished file
// (layout at the page's width, faces, drawing, writing), handed to a stand-in
// for the desktop host's save dialog so that no download is involved.
// Usage: node bench/page-export.mjs [runs]   (site: build-wasm/site, or $NEUMORA_SITE)
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';

const runs = Number(process.argv[2] ?? 20);
const WARM_UP = 2;

function summary(name, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  const ms = (value) => value.toFixed(1).padStart(8);
  return `${name.padEnd(24)} median ${ms(median)} ms   min ${ms(sorted[0])}   max ${ms(sorted.at(-1))}`;
}

// A host whose save dialog records when each file arrives and its size.
function fakeHost() {
  window.saved = [];
  window.neumoraHost = {
    saveFile: async (file) => {
      window.saved.push({ at: performance.now(), bytes: (file.base64.length * 3) / 4 });
      return { saved: true };
    },
  };
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  await context.addInitScript(fakeHost);
  const page = await context.newPage();
  await page.goto(`${site.url}transcriber.html`);
  await page.waitForFunction(() => window.neumora && window.neumora.renderCount > 0);
  for (const [id, name] of [['export-pdf-full', 'PDF A4'], ['export-pdf-cropped', 'PDF (Ritagliato)']]) {
    const { times, bytes } = await page.evaluate(async ({ id, runs, warmUp }) => {
      const times = [];
      let bytes = 0;
      for (let i = 0; i < warmUp + runs; i += 1) {
        const count = window.saved.length;
        const start = performance.now();
        document.getElementById(id).click();
        while (window.saved.length === count) await new Promise((resolve) => setTimeout(resolve, 1));
        const file = window.saved.at(-1);
        if (i >= warmUp) times.push(file.at - start);
        bytes = file.bytes;
      }
      return { times, bytes };
    }, { id, runs, warmUp: WARM_UP });
    console.log(`${summary(name, times)}   (${Math.round(bytes / 1024)} KB)`);
  }
  console.log(`sample hymn, ${runs} exports each after ${WARM_UP} warm-up ones; Chromium ${browser.version()}`);
} finally {
  await browser.close();
  site.stop();
}
