// What every browser test shares: the site served as ./run web serves it,
// Debian's Chromium driven by playwright-core, and the editor page loaded
// and drawn once.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.NEUMORA_SITE ?? path.join(root, 'build-wasm', 'site');

// Starts the page's server on a free port; resolves to { url, stop }.
export function serveSite() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(root, 'scripts', 'serve.mjs'), siteDir, '0'], {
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

// Opens a page of the site and waits until the engine is ready. Page errors
// are collected so that a test can require there were none.
export async function openPage(browser, baseUrl, file = 'transcriber.html', options = {}) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(baseUrl + file);
  await page.waitForFunction(() => window.neumora && window.neumora.engineReady);
  await page.evaluate(() => window.neumora.engineReady);
  return page;
}

// The number of finished renders so far.
export function renderCount(page) {
  return page.evaluate(() => window.neumora.renderCount);
}

// Runs an action and waits until the page has rendered after it.
export async function afterRender(page, action) {
  const before = await renderCount(page);
  await action();
  await page.waitForFunction((count) => window.neumora.renderCount > count, before);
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
