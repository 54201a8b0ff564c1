#!/usr/bin/env node
// Times the editor page's render cycle in Chromium, for the sample hymn and a
// 4 KB chant: redraws through the page (window.neumora.updatePreview, until
// its drawing is shown, plus the layout it leaves to do) after an edit at the
// end of the text, after an edit in its middle, and with the text unchanged;
// then the engine's renderPreview alone with the same input, called as the
// page calls it (through loadEngine: in its worker where it runs there) and
// on the page's own thread, one after the other and as far apart as
// keystrokes (bench/page-first-redraws.mjs times the first ones after
// start-up).
// Usage: node bench/page-render.mjs [runs]   (site: build-wasm/site, or $NEUMORA_SITE)
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';
import { sampleHymn, chantOfSize } from './page-texts.mjs';
import { summary } from './page-summary.mjs';

const runs = Number(process.argv[2] ?? 100);
const WARM_UP = 5;
const APART_CALLS = 20;
const KEYSTROKE_MS = 120;

// Runs in the page: every figure for one text.
async function measure({ text, runs, warmUp, APART_CALLS, KEYSTROKE_MS }) {
  const editor = document.getElementById('editor');
  const setText = (value) => { editor.value = value; };
  setText(text);
  await window.neumora.updatePreview();
  const time = async (action) => {
    const times = [];
    for (let i = 0; i < warmUp + runs; i += 1) {
      const start = performance.now();
      await action(i);
      if (i >= warmUp) times.push(performance.now() - start);
    }
    return times;
  };
  // Each call draws a text that differs from the shown one by a syllable.
  const edited = (at) => (i) => {
    setText(i % 2 ? text : text.slice(0, at) + 'la(g) ' + text.slice(at));
    return window.neumora.updatePreview();
  };
  const redraw = (action) => async (i) => {
    await action(i);
    // The layout the new drawing needs, which the next frame would do.
    void document.getElementById('chant-preview').getBoundingClientRect();
  };
  const middle = text.indexOf(') ', text.length >> 1) + 2;
  const end = text.lastIndexOf('(');
  const figures = {};
  figures['page, edit at the end'] = await time(redraw(edited(end)));
  figures['page, edit in the middle'] = await time(redraw(edited(middle)));
  figures['page, same text'] = await time(redraw(() => window.neumora.updatePreview()));
  setText(text);
  await window.neumora.updatePreview();

  const { loadEngine } = await import('./js/engine.js');
  const { chantFont } = await import('./js/fonts.js');
  const settings = { ...window.neumora.userSettings, textFont: chantFont() };
  const width = document.getElementById('chant-preview').clientWidth;
  const dark = document.body.classList.contains('dark-mode');
  const engine = await loadEngine();
  let result = null;
  figures['engine as the page calls it'] = await time(async () => {
    result = await engine.renderPreview(text, settings, width, dark);
  });
  const inPage = await (await import('./engine/neumora.js')).default();
  figures['engine on the page thread'] = await time(() => { inPage.renderPreview(text, settings, width, dark); });
  // Calls as far apart as keystrokes: the processor's caches have gone cold
  // in between.
  const apart = [];
  for (let i = 0; i < APART_CALLS; i += 1) {
    await new Promise((resolve) => setTimeout(resolve, KEYSTROKE_MS));
    const start = performance.now();
    inPage.renderPreview(text, settings, width, dark);
    apart.push(performance.now() - start);
  }
  figures[`engine on the page thread, calls ${KEYSTROKE_MS} ms apart`] = apart;
  return {
    figures,
    info: { status: result.status, svgBytes: result.svg.length, width, lines: (result.svg.match(/class="chantLine"/g) ?? []).length },
  };
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  const page = await openDrawnPage(browser, site.url);
  console.log(`${runs} calls each, after ${WARM_UP} warm-up calls; Chromium ${browser.version()}`);
  for (const [name, text] of [['sample hymn', await sampleHymn()], ['4 KB chant', await chantOfSize(4000)]]) {
    const { figures, info } = await page.evaluate(measure, { text, runs, warmUp: WARM_UP, APART_CALLS, KEYSTROKE_MS });
    console.log(`${name}: ${text.length} characters, preview ${info.width} px wide, ${info.lines} chant lines, SVG ${info.svgBytes} bytes (${info.status})`);
    for (const [figure, times] of Object.entries(figures)) console.log(summary(`  ${figure}`, times));
  }
} finally {
  await browser.close();
  site.stop();
}
