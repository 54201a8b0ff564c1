#!/usr/bin/env node
// Where a keystroke's time goes, from a Chromium performance trace of typing
// into the editor page. For each keystroke that led to a redraw, from its key
// event on:
//   input        the task that handled the key events (the text box's edit);
//   asked        until the page asked the engine (the redraw's start);
//   echo frame   the frame that showed the keystroke in the text box, if it
//                came before the engine was asked;
//   echo shown   key event to the end of the first frame after it;
//   to worker    from asking to the worker starting the call;
//   worker       the worker's task (the engine, encoding its answer), or
//                the engine's time when it drew on the page's thread;
//   back         from the worker's answer to the page handling it;
//   show         the page's task putting the answer in the preview (its
//                parsing of new pieces and garbage collection apart);
//   frame        the frame that showed the drawing, by step (style, layout,
//                pre-paint, paint, layerize, commit, animation callbacks);
//   total        key event to the end of that frame's work on the page's
//                thread (what the compositor then draws).
// Task and step figures are thread (CPU) times, so that a busy machine
// stretches them less; the gaps between them are wall-clock times. Then,
// per kind, the main thread's time per keystroke (outermost events only).
//
// Usage: node bench/page-trace.mjs [--before SITE] [hymn|4k|50k|1m] [keystrokes]
//   (site: build-wasm/site, or $NEUMORA_SITE; with --before, that other
//   build is traced too, the two one after the other)
import { serveSite, launchBrowser, openDrawnPage } from '../tests/web/harness.mjs';
import { sampleHymn, chantOfSize } from './page-texts.mjs';
import { summary } from './page-summary.mjs';

const args = process.argv.slice(2);
const beforeAt = args.indexOf('--before');
const beforeSite = beforeAt >= 0 ? args.splice(beforeAt, 2)[1] : null;
const which = args[0] ?? 'hymn';
const keystrokes = Number(args[1] ?? 20);
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing',
  'toplevel', 'v8.execute', 'blink', 'cc'];
// Event names worth a line: what the render cycle can cost.
const KINDS = new Set([
  'EventDispatch', 'FunctionCall', 'EvaluateScript', 'RunMicrotasks', 'TimerFire', 'FireAnimationFrame',
  'HandlePostMessage', 'v8.compile', 'ParseHTML', 'ParseAuthorStyleSheet', 'UpdateLayoutTree', 'Layout',
  'PrePaint', 'Paint', 'Layerize', 'UpdateLayer', 'CompositeLayers', 'Commit', 'MajorGC', 'MinorGC',
  'V8.GC_SCAVENGER', 'BlinkGC.AtomicPhase', 'HitTest', 'ScheduleStyleRecalculation', 'InvalidateLayout',
  'Document::Document',
]);
const FRAME_STEPS = ['UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint', 'Layerize', 'Commit', 'FireAnimationFrame'];

async function traceTyping(browser, url, text) {
  const page = await openDrawnPage(browser, url);
  await page.evaluate((value) => {
    const editor = document.getElementById('editor');
    editor.value = value;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
    const middle = value.indexOf(') ', value.length >> 1) + 2;
    editor.focus();
    editor.setSelectionRange(middle, middle);
  }, text);
  // A long text's first drawing takes seconds: the trace starts after it.
  await page.waitForFunction(() => window.neumora.drawn().then(() => true), null, { timeout: 0 });
  await page.waitForTimeout(1000);
  await browser.startTracing(page, { categories: CATEGORIES });
  await page.keyboard.type('la(g) '.repeat(Math.ceil(keystrokes / 6)).slice(0, keystrokes), { delay: 150 });
  await page.waitForTimeout(1000);
  const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
  await page.context().close();
  return trace.traceEvents ?? trace;
}

const ms = (us) => us / 1000;
const cpu = (event) => ms(event.tdur ?? event.dur);

// The events of each of the page's threads, in time order.
function threadsOf(events) {
  const names = new Map(events.filter((e) => e.name === 'thread_name').map((e) => [`${e.pid}:${e.tid}`, e.args.name]));
  const of = (name, pid = null) => events
    .filter((e) => names.get(`${e.pid}:${e.tid}`) === name && (pid === null || e.pid === pid))
    .sort((a, b) => a.ts - b.ts);
  const main = of('CrRendererMain');
  const pid = main.find((e) => e.name === 'EventDispatch')?.pid ?? null;
  return { main: main.filter((e) => e.pid === pid), worker: of('DedicatedWorker thread', pid) };
}

function phases({ main, worker }) {
  const complete = (list, name) => list.filter((e) => e.ph === 'X' && e.name === name);
  const tasks = complete(main, 'ThreadControllerImpl::RunTask');
  const workerTasks = complete(worker, 'ThreadControllerImpl::RunTask');
  const frames = complete(main, 'ProxyMain::BeginMainFrame');
  const began = (name) => main.filter((e) => e.cat === 'blink.user_timing' && e.name === name && e.ph === 'b');
  const ended = (name) => main.filter((e) => e.cat === 'blink.user_timing' && e.name === name && e.ph === 'e');
  const asks = began('neumora:engine');
  const onPage = began('neumora:engine-on-page');
  const onPageEnds = ended('neumora:engine-on-page');
  const shows = began('neumora:show');
  const keys = main.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown');
  const taskAt = (ts) => tasks.find((task) => task.ts <= ts && ts <= task.ts + task.dur);
  const inside = (task, name) => complete(main, name).filter((e) => e.ts >= task.ts && e.ts < task.ts + task.dur);
  const cpuOf = (list) => list.reduce((sum, e) => sum + cpu(e), 0);
  const rows = [];
  keys.forEach((key, k) => {
    const start = key.ts;
    const next = keys[k + 1]?.ts ?? Infinity;
    const inputTask = taskAt(start);
    const quick = onPage.find((e) => e.ts >= start && e.ts < next);
    const ask = quick ?? asks.find((e) => e.ts >= start && e.ts < next);
    if (!ask || !inputTask) return;
    const echo = frames.find((f) => f.ts > start && f.ts < ask.ts);
    const firstFrame = frames.find((f) => f.ts > start);
    // A redraw on the page's thread has no worker: its engine time stands
    // in the worker's place.
    const call = quick ? null : workerTasks.find((task) => task.ts >= ask.ts);
    const answered = quick ? onPageEnds.find((e) => e.ts >= quick.ts)?.ts : call && call.ts + call.dur;
    const show = answered !== undefined && shows.find((e) => e.ts >= answered);
    const showTask = show && taskAt(show.ts);
    const frame = showTask && frames.find((f) => f.ts >= showTask.ts + showTask.dur);
    if (!frame) return;
    const row = {
      'on page': quick ? 1 : 0,
      input: cpu(inputTask),
      asked: ms(ask.ts - start),
      'echo frame': echo ? cpu(echo) : 0,
      'echo shown': firstFrame ? ms(firstFrame.ts + firstFrame.dur - start) : NaN,
      'to worker': quick ? 0 : ms(call.ts - ask.ts),
      'worker or engine on page': quick ? ms(answered - quick.ts) : cpu(call),
      back: quick ? 0 : ms(showTask.ts - answered),
      show: quick ? ms(showTask.ts + showTask.dur - answered) : cpu(showTask),
      'show: parse': cpuOf(inside(showTask, 'Document::Document')),
      'show: gc': cpuOf(inside(showTask, 'MinorGC')) + cpuOf(inside(showTask, 'MajorGC')),
      'to frame': ms(frame.ts - showTask.ts - showTask.dur),
      frame: cpu(frame),
    };
    for (const step of FRAME_STEPS) row[`frame: ${step}`] = cpuOf(inside(frame, step));
    row.total = ms(frame.ts + frame.dur - start);
    rows.push(row);
  });
  return rows;
}

// Main-thread time per kind, outermost events of a kind only.
function totals({ main }) {
  const result = new Map();
  const open = new Map();
  for (const event of main) {
    if (!KINDS.has(event.name) || event.ph !== 'X') continue;
    const end = open.get(event.name) ?? -1;
    if (event.ts < end) continue;
    open.set(event.name, event.ts + (event.dur ?? 0));
    const entry = result.get(event.name) ?? { ms: 0, count: 0 };
    entry.ms += cpu(event);
    entry.count += 1;
    result.set(event.name, entry);
  }
  return result;
}

function report(label, events, length) {
  const threads = threadsOf(events);
  const rows = phases(threads);
  console.log(`${label}${which} (${length} characters), ${keystrokes} keystrokes, ${rows.length} with a redraw of their own:`);
  for (const name of Object.keys(rows[0] ?? {})) console.log(summary(`  ${name}`, rows.map((row) => row[name])));
  console.log('  main thread per keystroke, by kind (thread time):');
  for (const [name, { ms: time, count }] of [...totals(threads)].sort((a, b) => b[1].ms - a[1].ms)) {
    if (time / keystrokes >= 0.05) console.log(`    ${name.padEnd(26)} ${(time / keystrokes).toFixed(2).padStart(8)} ms   (${count} events)`);
  }
}

const sites = [];
if (beforeSite) sites.push({ label: 'before: ', site: await serveSite(beforeSite) });
sites.push({ label: beforeSite ? 'now:    ' : '', site: await serveSite() });
const browser = await launchBrowser();
try {
  const sizes = { '4k': 4000, '50k': 51000, '1m': 1000000 };
  const text = which === 'hymn' ? await sampleHymn() : await chantOfSize(sizes[which] ?? 4000);
  for (const { label, site } of sites) report(label, await traceTyping(browser, site.url, text), text.length);
} finally {
  await browser.close();
  for (const { site } of sites) site.stop();
}
