#!/usr/bin/env node
// Times the editor page's render cycle in Chromium: 100 consecutive redraws
// of the sample hymn through the page (window.neumora.updatePreview: engine,
// SVG parsing, title block, insertion and the layout the next call forces),
// then 100 calls of the engine's renderPreview alone with the same input.
// Usage: node bench/page-render.mjs [runs]   (site: build-wasm/site, or $NEUMORA_SITE)
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';

const runs = Number(process.argv[2] ?? 100);
const WARM_UP = 5;

function summary(name, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  const ms = (value) => value.toFixed(2).padStart(8);
  return `${name.padEnd(30)} median ${ms(median)} ms   min ${ms(sorted[0])}   p90 ${ms(at(0.9))}   max ${ms(sorted.at(-1))}`;
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  const page = await openDrawnPage(browser, site.url);
  const { pageTimes, engineTimes, info } = await page.evaluate(async ({ runs, warmUp }) => {
    const time = (action) => {
      const times = [];
      for (let i = 0; i < warmUp; i += 1) action();
      for (let i = 0; i < runs; i += 1) {
        const start = performance.now();
        action();
        times.push(performance.now() - start);
      }
      return times;
    };
    const pageTimes = time(() => window.neumora.updatePreview());

    // The very engine instance the page draws with, fed what the page feeds it.
    const { loadEngine } = await import('./js/engine.js');
    const { chantFont } = await import('./js/fonts.js');
    const engine = await loadEngine();
    const text = document.getElementById('editor').value;
    const settings = { ...window.neumora.userSettings, textFont: chantFont() };
    const width = document.getElementById('chant-preview').clientWidth;
    const dark = document.body.classList.contains('dark-mode');
    let result = null;
    const engineTimes = time(() => { result = engine.renderPreview(text, settings, width, dark); });
    return {
      pageTimes,
      engineTimes,
      info: { status: result.status, svgBytes: result.svg.length, width, lines: (result.svg.match(/class="chantLine"/g) ?? []).length },
    };
  }, { runs, warmUp: WARM_UP });

  console.log(`sample hymn, preview ${info.width} px wide, ${info.lines} chant lines, SVG ${info.svgBytes} bytes (${info.status})`);
  console.log(`${runs} calls each, after ${WARM_UP} warm-up calls; Chromium ${browser.version()}`);
  console.log(summary('page updatePreview()', pageTimes));
  console.log(summary('engine renderPreview() alone', engineTimes));
} finally {
  await browser.close();
  site.stop();
}
