#!/usr/bin/env node
// Typing into the editor page as a user does (playwright-core keyboard
// events into the real text box, in Chromium) and timing, for every
// keystroke, from the key event to
//   echo:  the first frame after the text box took the character;
//   drawn: the first frame after the preview shows the drawing of a text
//          that holds the keystroke;
// and the medians of the redraws' own steps (engine, show, listeners).
// Cases: the sample hymn, a 4 KB chant, a 50 KB chant (typed fast, then the
// time from the last keystroke until the drawing is current), and a 1 MB
// paste followed by typing.
//
// Usage: node bench/page-typing.mjs [--before SITE] [--floor] [case ...]
// (hymn, 4k, 50k, 1m; default all; site: build-wasm/site, or $NEUMORA_SITE).
// With --before, each case runs on that other build of the site as well, the
// two one after the other, so that both see the same machine. With --floor,
// each case is typed once more into a copy of the text box that has none of
// the page's listeners, the drawing left as it is: its echo is what the
// browser alone takes, the least any redraw can add to.
//
// Every figure is from key event to a frame: on a machine that is busy with
// other work, the frames come late and every figure grows.
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';
import { sampleHymn, chantOfSize } from './page-texts.mjs';
import { summary } from './page-summary.mjs';

const CASES = {
  hymn: { name: 'sample hymn', text: sampleHymn, keys: 40, delay: 120 },
  '4k': { name: '4 KB chant', text: () => chantOfSize(4000), keys: 40, delay: 150 },
  '50k': { name: '50 KB chant, typed fast', text: () => chantOfSize(51000), keys: 20, delay: 60 },
  '1m': { name: '1 MB pasted, then typed', text: () => chantOfSize(1000000), keys: 20, delay: 60, paste: true },
};
const args = process.argv.slice(2);
const beforeAt = args.indexOf('--before');
const beforeSite = beforeAt >= 0 ? args.splice(beforeAt, 2)[1] : null;
const floorAt = args.indexOf('--floor');
const floor = floorAt >= 0 && args.splice(floorAt, 1).length > 0;
const chosen = args.length ? args : Object.keys(CASES);
const TYPED = 'la(g) ';
const FIRST_KEYS = 10;

// Runs in the page: notes each keystroke and when its echo and its drawing
// reach the screen.
function instrument() {
  const editor = document.getElementById('editor');
  const preview = document.getElementById('chant-preview');
  const keys = [];
  window.__typing = keys;
  // After the frame: a task queued from the frame's callbacks runs once the
  // frame's own work (style, layout, paint) is done.
  const afterFrame = (action) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => action(performance.now());
      channel.port2.postMessage(0);
    });
  editor.addEventListener('keydown', (event) => {
    keys.push({ down: event.timeStamp, handled: performance.now(), text: null, echo: null, drawn: null });
  }, true);
  editor.addEventListener('input', () => {
    const key = keys.at(-1);
    if (!key || key.text !== null) return;
    key.text = editor.value;
    afterFrame((time) => { key.echo = time; });
  }, true);
  const drawn = () => {
    // A page that draws later tells which text its drawing is of; one that
    // draws within the input event shows the text box's own text.
    const shown = window.neumora.shownText ?? editor.value;
    const last = keys.findLastIndex((key) => key.text === shown);
    const pending = keys.slice(0, last + 1).filter((key) => key.drawn === null && !key.marked);
    pending.forEach((key) => { key.marked = true; });
    afterFrame((time) => pending.forEach((key) => { key.drawn = time; }));
  };
  new MutationObserver(drawn).observe(preview, { childList: true, subtree: true, attributes: true, characterData: true });
  // A drawing whose changes all fell on lines kept out of the document (far
  // from the view) changes nothing the observer sees: the page's own event
  // after each redraw tells of it.
  document.addEventListener('neumora-rendered', drawn);
}

// Waits until the drawing shown is that of the text box's text.
const drawingCurrent = (page) =>
  page.waitForFunction(() => (window.neumora.shownText ?? document.getElementById('editor').value) ===
    document.getElementById('editor').value, null, { timeout: 0, polling: 50 });

// Puts in the text box's place a copy of it with none of the page's
// listeners: typing into it echoes and draws nothing.
function bareTextBox() {
  const editor = document.getElementById('editor');
  const bare = editor.cloneNode(true);
  bare.value = editor.value;
  editor.replaceWith(bare);
}

async function runCase(browser, url, spec, bare = false) {
  const page = await openDrawnPage(browser, url);
  const text = await spec.text();
  if (!spec.paste) {
    await page.evaluate((value) => {
      const editor = document.getElementById('editor');
      editor.value = value;
      editor.dispatchEvent(new Event('input', { bubbles: true }));
    }, text);
    await drawingCurrent(page);
  }
  if (bare) await page.evaluate(bareTextBox);
  // The caret goes after a neume in the middle of the chant's body.
  await page.evaluate(({ value, paste }) => {
    const editor = document.getElementById('editor');
    const body = editor.value.indexOf('%%');
    const middle = paste ? editor.value.length : editor.value.indexOf(') ', (body + editor.value.length) >> 1) + 2;
    editor.focus();
    editor.setSelectionRange(middle, middle);
  }, { value: text, paste: spec.paste });
  await page.evaluate(instrument);
  await page.evaluate(() => performance.clearMeasures());
  let pasteTime = null;
  if (spec.paste) {
    // A paste as the browser makes it: a paste event carrying the text,
    // then, unless the page took it over, the browser's own insertion.
    pasteTime = await page.evaluate((value) => {
      const editor = document.getElementById('editor');
      const start = performance.now();
      const data = new DataTransfer();
      data.setData('text/plain', value);
      const paste = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
      if (editor.dispatchEvent(paste)) document.execCommand('insertText', false, value);
      return performance.now() - start;
    }, `\n${text}`);
  }
  const typed = TYPED.repeat(Math.ceil(spec.keys / TYPED.length)).slice(0, spec.keys);
  await page.keyboard.type(typed, { delay: spec.delay });
  if (!bare) await drawingCurrent(page);
  await page.waitForFunction((echoOnly) => window.__typing.every((key) => (echoOnly || key.drawn !== null) && key.echo !== null),
    bare, { timeout: 0, polling: 50 });
  const keys = await page.evaluate(() => window.__typing.map(({ down, handled, echo, drawn }) => ({ down, handled, echo, drawn })));
  // The redraws' own steps, as the page marks them (preview.js).
  const steps = await page.evaluate(() => {
    const byName = {};
    for (const { name, duration } of performance.getEntriesByType('measure')) {
      if (name.startsWith('neumora:')) (byName[name.slice('neumora:'.length)] ??= []).push(duration);
    }
    return byName;
  });
  await page.context().close();
  const last = keys.at(-1);
  return {
    length: text.length,
    echo: keys.map((key) => key.echo - key.down),
    drawn: keys.map((key) => key.drawn - key.down),
    lastDrawn: last.drawn - last.down,
    queued: keys.map((key) => key.handled - key.down),
    steps,
    pasteTime,
    bare,
  };
}

function report(label, spec, result) {
  console.log(`${label}${spec.name}: ${result.length} characters, ${spec.keys} keystrokes ${spec.delay} ms apart`);
  if (result.pasteTime !== null) console.log(`  the paste (event and insertion) took ${result.pasteTime.toFixed(1)} ms`);
  console.log(summary('  key event waiting', result.queued));
  console.log(summary('  keystroke -> echo', result.echo));
  if (result.bare) return;
  console.log(summary('  keystroke -> drawing', result.drawn));
  // Typed at once after start-up: the first keystrokes are drawn before the
  // engine's code is optimised (engine-warm-up.js).
  console.log(summary(`    the first ${FIRST_KEYS}`, result.drawn.slice(0, FIRST_KEYS)));
  console.log(summary('    the others', result.drawn.slice(FIRST_KEYS)));
  console.log(`  last keystroke -> drawing current ${result.lastDrawn.toFixed(1)} ms`);
  // engine: asked to answered, as the page waits for it (engine-on-page:
  // drawn on the page's thread, within the keystroke's task); show: putting
  // the answer in the preview; listeners: what the page does after a redraw.
  // outline: placing the cursor's outline, in the frame after a redraw;
  // warm-up: the engine's drawings after start-up, between keystrokes.
  for (const step of ['engine', 'engine-on-page', 'show', 'listeners', 'outline', 'warm-up']) {
    const times = result.steps[step] ?? [];
    if (times.length) console.log(summary(`  redraw step: ${step} (${times.length})`, times));
  }
}

const sites = [];
if (beforeSite) sites.push({ label: 'before: ', site: await serveSite(beforeSite) });
sites.push({ label: beforeSite ? 'now:    ' : '', site: await serveSite() });
const browser = await launchBrowser();
try {
  console.log(`Chromium ${browser.version()}; "${TYPED}" typed repeatedly after a neume in the middle of the body`);
  for (const id of chosen) {
    const spec = CASES[id];
    if (!spec) throw new Error(`unknown case ${id} (${Object.keys(CASES).join(', ')})`);
    for (const { label, site } of sites) report(label, spec, await runCase(browser, site.url, spec));
    if (floor) report('floor:  ', spec, await runCase(browser, sites.at(-1).site.url, spec, true));
  }
} finally {
  await browser.close();
  for (const { site } of sites) site.stop();
}
