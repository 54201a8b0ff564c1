// What every browser test shares: the site served as ./run web serves it,
// Debian's Chromium driven by playwright-core, and the editor page loaded
// and drawn once.
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.NEUMORA_SITE ?? path.join(root, 'build-wasm', 'site');

// Starts the page's server on a free port; resolves to { url, stop }. The
// benchmarks may serve another build of the site beside it.
export function serveSite(dir = siteDir) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(root, 'scripts', 'serve.mjs'), dir, '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (match) resolve({ url: `http://127.0.0.1:${match[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the page's server stopped (${code})`)));
  });
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
    ],
  });
}

// One server and one browser for a whole test file: returns an object whose
// `url` and `browser` are set once the file's tests start.
export function useBrowser() {
  const shared = { url: null, browser: null };
  let site = null;
  before(async () => {
    site = await serveSite();
    shared.url = site.url;
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    site?.stop();
  });
  return shared;
}

// Opens a page of the site and waits until the engine is ready. Page errors
// and the console's error lines are collected so that a test can require
// there were none (or look for the diagnostic it expects). options are the
// browser context's, plus `init`: a function run in the page before any of
// its own scripts, and `route`: [url pattern, handler] for requests the test
// answers itself.
export async function openPage(browser, baseUrl, file = 'transcriber.html', options = {}) {
  const { init, route, ...contextOptions } = options;
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, ...contextOptions });
  if (route) await context.route(...route);
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  page.errors = [];
  page.consoleErrors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.consoleErrors.push(message.text());
  });
  await page.goto(baseUrl + file);
  await page.waitForFunction(() => window.neumora && window.neumora.engineReady);
  // Only wait: returning the engine itself would copy the whole module,
  // memory included, out of the page.
  await page.evaluate(() => window.neumora.engineReady.then(() => true));
  return page;
}

// Opens a page and waits for its first drawing (the one start-up schedules)
// and for the handlers the editor attaches after it.
export async function openDrawnPage(browser, baseUrl, file = 'transcriber.html', options = {}) {
  const page = await openPage(browser, baseUrl, file, options);
  await page.waitForFunction(() => window.neumora.renderCount > 0);
  await page.evaluate(() => Promise.resolve(window.neumora.wired).then(() => true));
  return page;
}

// Opens a page for one test (closed with its context when the test ends);
// by default waits for the first drawing.
export async function pageFor(t, shared, { file = 'transcriber.html', options = {}, drawn = true } = {}) {
  const open = drawn ? openDrawnPage : openPage;
  const page = await open(shared.browser, shared.url, file, options);
  // Every wait here is for something the page does at once; fail early.
  page.setDefaultTimeout(10000);
  t.after(() => page.context().close());
  return page;
}

// Requires that the page raised no error and logged none (a test expecting
// a diagnostic empties page.consoleErrors after checking it).
export function assertNoPageErrors(page) {
  assert.deepEqual(page.errors, [], 'the page raised errors');
  assert.deepEqual(page.consoleErrors, [], 'the page logged errors');
}

// Replaces the text box's content the way typing or pasting does.
export async function setEditorText(page, text) {
  await page.evaluate((value) => {
    const editor = document.getElementById('editor');
    editor.value = value;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

// The number of finished renders so far.
export function renderCount(page) {
  return page.evaluate(() => window.neumora.renderCount);
}

// Runs an action and waits until the page has rendered after it, and the
// preview shows the drawing of the latest text and settings.
export async function afterRender(page, action) {
  const before = await renderCount(page);
  await action();
  await page.waitForFunction((count) => window.neumora.renderCount > count, before);
  await drawingCurrent(page);
}

// Waits until the preview shows what the latest text and settings draw.
export function drawingCurrent(page) {
  return page.evaluate(() => window.neumora.drawn().then(() => true));
}

// Sets a control's value the way a user does, firing the given event.
export async function setControl(page, id, value, event = 'input') {
  await page.evaluate(
    ({ id, value, event }) => {
      const control = document.getElementById(id);
      if (control.type === 'checkbox') control.checked = value;
      else control.value = value;
      control.dispatchEvent(new Event(event, { bubbles: true }));
    },
    { id, value, event },
  );
}

// Accepts every alert, confirm or prompt the page opens and records its
// message in page.dialogs (returned), in order.
export function recordDialogs(page) {
  page.dialogs = [];
  page.on('dialog', (dialog) => {
    page.dialogs.push(dialog.message());
    dialog.accept();
  });
  return page.dialogs;
}

// Runs an action that makes the page download a file; resolves to the file's
// suggested name and its bytes.
export async function downloadOf(page, action) {
  const [download] = await Promise.all([page.waitForEvent('download'), action()]);
  return { name: download.suggestedFilename(), bytes: await readFile(await download.path()) };
}
