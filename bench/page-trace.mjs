#!/usr/bin/env node
// Where a redraw's time goes on the page's main thread: types keystrokes into
// the editor page under a Chromium performance trace and adds up, per kind,
// the time of the main thread's trace events (script, style, layout, paint,
// parsing...), outermost events only by kind so that nothing counts twice.
// Usage: node bench/page-trace.mjs [hymn|4k] [keystrokes]
//   (site: build-wasm/site, or $NEUMORA_SITE)
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';
import { sampleHymn, chantOfSize } from './page-texts.mjs';

const which = process.argv[2] ?? 'hymn';
const keystrokes = Number(process.argv[3] ?? 20);
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'v8.execute'];
// Event names worth a line: what the render cycle can cost.
const KINDS = new Set([
  'EventDispatch', 'FunctionCall', 'EvaluateScript', 'RunMicrotasks', 'TimerFire', 'FireAnimationFrame',
  'v8.compile', 'ParseHTML', 'ParseAuthorStyleSheet', 'UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint',
  'Layerize', 'UpdateLayer', 'CompositeLayers', 'Commit', 'MajorGC', 'MinorGC', 'V8.GC_SCAVENGER',
  'BlinkGC.AtomicPhase', 'HitTest', 'ScheduleStyleRecalculation', 'InvalidateLayout',
]);

const site = await serveSite();
const browser = await launchBrowser();
try {
  const page = await openDrawnPage(browser, site.url);
  const text = which === 'hymn' ? await sampleHymn() : await chantOfSize(4000);
  await page.evaluate((value) => {
    const editor = document.getElementById('editor');
    editor.value = value;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
    const middle = value.indexOf(') ', value.length >> 1) + 2;
    editor.focus();
    editor.setSelectionRange(middle, middle);
  }, text);
  await page.waitForTimeout(1000);
  await browser.startTracing(page, { categories: CATEGORIES });
  await page.keyboard.type('la(g) '.repeat(10).slice(0, keystrokes), { delay: 150 });
  await page.waitForTimeout(1000);
  const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
  const events = trace.traceEvents ?? trace;
  // The renderer's main thread: the one running the page's frames.
  const threadNames = new Map(events.filter((e) => e.name === 'thread_name')
    .map((e) => [`${e.pid}:${e.tid}`, e.args.name]));
  const main = new Set([...threadNames].filter(([, name]) => name === 'CrRendererMain').map(([key]) => key));
  const totals = new Map();
  const open = new Map();
  for (const event of events) {
    if (!main.has(`${event.pid}:${event.tid}`) || !KINDS.has(event.name) || event.ph !== 'X') continue;
    // Outermost per kind: a nested event of the same kind is inside the outer one's time.
    const key = `${event.pid}:${event.tid}:${event.name}`;
    const end = open.get(key) ?? -1;
    if (event.ts < end) continue;
    open.set(key, event.ts + (event.dur ?? 0));
    const entry = totals.get(event.name) ?? { ms: 0, count: 0 };
    entry.ms += (event.dur ?? 0) / 1000;
    entry.count += 1;
    totals.set(event.name, entry);
  }
  console.log(`${which} (${text.length} characters), ${keystrokes} keystrokes; main-thread time per keystroke:`);
  for (const [name, { ms, count }] of [...totals].sort((a, b) => b[1].ms - a[1].ms)) {
    console.log(`  ${name.padEnd(28)} ${(ms / keystrokes).toFixed(2).padStart(8)} ms   (${count} events)`);
  }
} finally {
  await browser.close();
  site.stop();
}
