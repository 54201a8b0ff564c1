#!/usr/bin/env node
// The page's own steps of a keystroke's redraw, replayed: "la(g) " typed a
// character at a time after a neume in the middle of the chant, then taken
// out again a character at a time, each text put in the text box with an
// input event as a keystroke's, its drawing waited for and its frame let
// through before the next. Per step as the page marks them (preview.js):
// the engine on the page's thread, showing its answer, the listeners after
// it; the layout the new drawing leaves to the frame, and the cursor's
// outline placed in it.
//
// With --before SITE the same keystrokes are replayed on that other build
// of the site, a round on each in turn, so that both see the same load; on
// a busy machine every figure grows, the least ones the least.
//
// Usage: node bench/page-keys.mjs [--before SITE] [rounds] [hymn|4k]
//   (site: build-wasm/site, or $NEUMORA_SITE)
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';
import { sampleHymn, chantOfSize } from './page-texts.mjs';
import { summary } from './page-summary.mjs';

const args = process.argv.slice(2);
const beforeAt = args.indexOf('--before');
const beforeSite = beforeAt >= 0 ? args.splice(beforeAt, 2)[1] : null;
const rounds = Number(args[0] ?? 10);
const which = args[1] ?? 'hymn';
const TYPED = 'la(g) ';
const STEPS = ['engine-on-page', 'engine', 'show', 'listeners', 'layout', 'outline'];

// Runs in the page: one round of keystrokes; the steps' times.
async function round({ text, typed }) {
  const editor = document.getElementById('editor');
  const preview = document.getElementById('chant-preview');
  const middle = text.indexOf(') ', text.length >> 1) + 2;
  // Focused, as when typing: the cursor's outline follows each redraw.
  editor.focus();
  const afterFrame = () => new Promise((resolve) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(0);
  }));
  const texts = [];
  for (let k = 1; k <= typed.length; k += 1) texts.push(typed.slice(0, k));
  for (let k = typed.length - 1; k >= 0; k -= 1) texts.push(typed.slice(0, k));
  performance.clearMeasures();
  for (const part of texts) {
    editor.value = text.slice(0, middle) + part + text.slice(middle);
    editor.setSelectionRange(middle + part.length, middle + part.length);
    editor.dispatchEvent(new Event('input', { bubbles: true }));
    await window.neumora.drawn();
    const start = performance.now();
    void preview.getBoundingClientRect();
    performance.measure('neumora:layout', { start, end: performance.now() });
    await afterFrame();
  }
  const byStep = {};
  for (const { name, duration } of performance.getEntriesByType('measure')) {
    if (name.startsWith('neumora:')) (byStep[name.slice('neumora:'.length)] ??= []).push(duration);
  }
  return byStep;
}

const sites = [];
if (beforeSite) sites.push({ label: 'before', site: await serveSite(beforeSite) });
sites.push({ label: beforeSite ? 'now' : '', site: await serveSite() });
const browser = await launchBrowser();
try {
  const text = which === 'hymn' ? await sampleHymn() : await chantOfSize(4000);
  for (const entry of sites) {
    entry.page = await openDrawnPage(browser, entry.site.url);
    await entry.page.evaluate(async (value) => {
      const editor = document.getElementById('editor');
      editor.value = value;
      editor.dispatchEvent(new Event('input', { bubbles: true }));
      await window.neumora.drawn();
    }, text);
    // Warm-up: the page's engine comes in and learns its times.
    await entry.page.evaluate(round, { text, typed: TYPED });
    await entry.page.evaluate(round, { text, typed: TYPED });
    entry.times = {};
  }
  for (let r = 0; r < rounds; r += 1) {
    for (const entry of sites) {
      const byStep = await entry.page.evaluate(round, { text, typed: TYPED });
      for (const [step, times] of Object.entries(byStep)) (entry.times[step] ??= []).push(...times);
    }
  }
  console.log(`${which} (${text.length} characters): "${TYPED}" typed and taken out a character at a time, ` +
    `${rounds} rounds; Chromium ${browser.version()}`);
  for (const step of STEPS) {
    for (const { label, times } of sites) {
      if (times[step]?.length) console.log(summary(`  ${label ? `${label}: ` : ''}${step} (${times[step].length})`, times[step]));
    }
  }
} finally {
  await browser.close();
  for (const { site } of sites) site.stop();
}
