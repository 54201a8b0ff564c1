// The editor's files, exports and dialogs come after the first drawing: the
// first drawing never waits for their scripts, and what the user does before
// they are in (typing, a click on their controls, Ctrl+S) is held and
// replayed, nothing lost.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { useBrowser, assertNoPageErrors } from './harness.mjs';

const shared = useBrowser();
const LATER_SCRIPTS = /\/js\/(editing|exports|dialogs)\.js$/;

// Opens the editor with the later scripts held back until release() is
// called; resolves once the first drawing is shown.
async function openWithLaterScriptsHeld(t) {
  const context = await shared.browser.newContext({ viewport: { width: 1400, height: 900 }, acceptDownloads: true });
  t.after(() => context.close());
  let release;
  const gate = new Promise((resolve) => { release = resolve; });
  const heldBack = [];
  let allAsked;
  const asked = new Promise((resolve) => { allAsked = resolve; });
  await context.route(LATER_SCRIPTS, async (route) => {
    heldBack.push(new URL(route.request().url()).pathname);
    if (heldBack.length === 3) allAsked(heldBack);
    await gate;
    await route.continue();
  });
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  page.errors = [];
  page.consoleErrors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.consoleErrors.push(message.text());
  });
  await page.goto(`${shared.url}transcriber.html`);
  await page.waitForFunction(() => window.neumora && window.neumora.renderCount > 0);
  return { page, asked, release };
}

// Types a stray ")" on a new line at the end; resolves to the text box's text.
async function typeAtEnd(page) {
  await page.focus('#editor');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('\n(c4) Ky)ri(g)e(h)');
  await page.evaluate(() => window.neumora.drawn());
  return page.evaluate(() => document.getElementById('editor').value);
}

const pageState = () => ({
  url: location.href,
  credits: document.querySelectorAll('.modal-layer.credits-layer').length,
  problems: [...document.querySelectorAll('#gabc-problems li')].map((li) => li.dataset.line),
  unsaved: window.neumoraEditor.hasUnsavedEdits(),
});

test('the first drawing comes without the later scripts; input meant for them is held, then replayed', async (t) => {
  const { page, asked, release } = await openWithLaterScriptsHeld(t);
  assert.deepEqual((await asked).sort(), ['/js/dialogs.js', '/js/editing.js', '/js/exports.js']);

  const typed = await typeAtEnd(page);
  const download = page.waitForEvent('download');
  await page.click('#lnkDownloadGabc');
  await page.click('#lnkCredits');
  const url = `${shared.url}transcriber.html`;
  assert.deepEqual(await page.evaluate(pageState), { url, credits: 0, problems: [], unsaved: true });

  release();
  await page.evaluate(() => window.neumora.wired);
  const file = await download;
  assert.equal(file.suggestedFilename(), 'canto.gabc');
  assert.equal(await readFile(await file.path(), 'utf8'), typed);
  // The problem list shows the drawing made before it came.
  assert.deepEqual(await page.evaluate(pageState), { url, credits: 1, problems: ['11'], unsaved: true });
  // The recovery keeps what was typed before its handlers came.
  await page.waitForFunction((text) => JSON.parse(localStorage.getItem('neumora.recovery') ?? '{}').text === text,
    typed);
  assertNoPageErrors(page);
});

test('Ctrl+S before the later scripts are in saves once they are', async (t) => {
  const { page, asked, release } = await openWithLaterScriptsHeld(t);
  await asked;
  const typed = await typeAtEnd(page);
  const download = page.waitForEvent('download');
  await page.keyboard.press('Control+s');
  release();
  const file = await download;
  assert.equal(await readFile(await file.path(), 'utf8'), typed);
  assert.equal(await page.evaluate(() => window.neumoraEditor.hasUnsavedEdits()), false);
  assertNoPageErrors(page);
});

test('an engine that never answers keeps neither saving nor the recovery away', async (t) => {
  const context = await shared.browser.newContext({ viewport: { width: 1400, height: 900 }, acceptDownloads: true });
  t.after(() => context.close());
  // The engine's module is asked for and never comes.
  await context.route(/\/engine\/neumora\.wasm$/, () => {});
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  await page.goto(`${shared.url}transcriber.html`);
  const wired = await page.evaluate(() => Promise.race([
    window.neumora.wired.then(() => true), new Promise((resolve) => setTimeout(() => resolve(false), 10000)),
  ]));
  assert.equal(wired, true);
  assert.equal(await page.evaluate(() => window.neumora.renderCount), 0);
  await page.focus('#editor');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('\n(c4) Ky(g)');
  const typed = await page.evaluate(() => document.getElementById('editor').value);
  await page.waitForFunction((text) => JSON.parse(localStorage.getItem('neumora.recovery') ?? '{}').text === text,
    typed);
  const download = page.waitForEvent('download');
  await page.click('#lnkDownloadGabc');
  assert.equal(await readFile(await (await download).path(), 'utf8'), typed);
});
