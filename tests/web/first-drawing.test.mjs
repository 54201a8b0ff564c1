// The first drawing in the desktop window is the program's: the page asks
// for it once, as soon as it has been read (before the editor's modules
// run), for the text it opens on (the file the program was started on, else
// the sample), and shows it only while it is the drawing of what the text
// box holds. A stand-in for the program's side of the channel holds each answer
// until the test gives it; the desktop smoke test does the same with the
// program itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, setEditorText } from './harness.mjs';

const shared = useBrowser();

// Runs before the page's scripts: a desktop host answering firstDrawing
// when the test says so.
function standInHost() {
  window.__asks = [];
  // Every drop cap the preview has shown.
  window.__dropCaps = new Set();
  new MutationObserver(() => {
    for (const cap of document.querySelectorAll('#chant-preview svg text.dropCap')) window.__dropCaps.add(cap.textContent);
  }).observe(document, { childList: true, subtree: true, characterData: true });
  window.neumoraHost = {
    firstDrawing(request) {
      return new Promise((resolve) => {
        // Who asked: the start-up module, or the editor's render cycle.
        window.__asks.push({ request, stack: new Error().stack, answer: resolve });
      });
    },
  };
}

// Answers the program's first request with the page engine's own drawing of
// what it was asked (altered: true, with another drop cap).
function answerFirstAsk(page, { altered = false } = {}) {
  return page.evaluate(async (alter) => {
    const { request, answer } = window.__asks[0];
    const engine = await window.neumora.engineReady;
    const result = await engine.renderPreview(request.text, request.settings, request.width, request.dark);
    const svg = alter ? result.svg.replace(/(class="dropCap".*?>)U</, '$1V<') : result.svg;
    answer({ ...result, svg, problems: result.problems ?? [] });
  }, altered);
}

test('the program is asked once, before the editor runs; its drawing is shown until the page draws otherwise', async (t) => {
  const page = await pageFor(t, shared, { options: { init: standInHost }, drawn: false });
  const asked = await page.evaluate(() => window.__asks.map(({ request, stack }) => ({
    text: request.text,
    settings: request.settings,
    width: request.width,
    dark: request.dark,
    fromStartUp: stack.includes('first-drawing.js') && !/main\.js|preview\.js/.test(stack),
    box: document.getElementById('editor').value,
    preview: document.getElementById('chant-preview').clientWidth,
  })));
  assert.equal(asked.length, 1);
  const [ask] = asked;
  assert.equal(ask.fromStartUp, true, 'asked by the render cycle, not before the editor ran');
  assert.equal(ask.text, ask.box);
  assert.ok(ask.text.startsWith('annotation: Hymnus;'));
  assert.equal(ask.width, ask.preview);
  assert.equal(ask.dark, false);
  assert.equal(ask.settings.scale, 1.4);
  assert.ok(ask.settings.textFont, 'the drawing text family is given');

  await answerFirstAsk(page, { altered: true });
  await page.waitForFunction(() => window.neumora.renderCount > 0);
  // Shown as the program drew it; the page's engine, drawing otherwise,
  // then replaces it.
  await page.waitForFunction(() => window.neumora.firstDrawingMatched !== null);
  await page.evaluate(() => window.neumora.drawn().then(() => true));
  const after = await page.evaluate(() => ({
    matched: window.neumora.firstDrawingMatched,
    dropCaps: [...window.__dropCaps],
    shown: document.querySelector('#chant-preview svg text.dropCap')?.textContent,
    renders: window.neumora.renderCount,
  }));
  assert.deepEqual(after, { matched: false, dropCaps: ['V', 'U'], shown: 'U', renders: 2 });
  assertNoPageErrors(page);
});

test('typed before the program answers: the drawing shown is the latest text\'s, nothing is lost', async (t) => {
  const page = await pageFor(t, shared, { options: { init: standInHost }, drawn: false });
  const typed = await page.evaluate(() => `${document.getElementById('editor').value}\n(c4) Glo(g)ri(h)a(g) (::)`);
  await setEditorText(page, typed);
  await answerFirstAsk(page);
  await page.waitForFunction(() => window.neumora.renderCount > 0);
  await page.evaluate(() => window.neumora.drawn().then(() => true));
  const state = await page.evaluate(() => ({
    asks: window.__asks.length,
    box: document.getElementById('editor').value,
    shown: window.neumora.shownText,
    lyrics: [...document.querySelectorAll('#chant-preview svg text.lyric')].map((el) => el.textContent),
    unsaved: window.neumoraEditor.hasUnsavedEdits(),
  }));
  assert.equal(state.asks, 1);
  assert.equal(state.box, typed);
  assert.equal(state.shown, typed);
  assert.ok(state.lyrics.some((text) => text.startsWith('Glo')), `lyrics ${state.lyrics.slice(-4)}`);
  assert.equal(state.unsaved, true);
  assertNoPageErrors(page);
});

test('a start file the program cannot read: the sample is drawn, and the failure told once the editor is in', async (t) => {
  const init = () => {
    window.__alerts = [];
    window.alert = (message) => window.__alerts.push(message);
    window.__asks = [];
    window.neumoraHost = {
      openGabc: async () => ({ opened: false }),
      startFile: async () => { throw new Error('file illeggibile'); },
      firstDrawing: (request) => new Promise((resolve) => {
        window.__asks.push({ request, answer: resolve });
      }),
    };
  };
  const page = await pageFor(t, shared, { options: { init }, drawn: false });
  await answerFirstAsk(page);
  await page.evaluate(() => window.neumora.wired.then(() => true));
  const state = await page.evaluate(() => ({
    alerts: window.__alerts,
    asked: window.__asks.map(({ request }) => request.text.slice(0, 19)),
    programText: window.neumora.programText?.slice(0, 19),
    box: document.getElementById('editor').value.slice(0, 19),
  }));
  assert.deepEqual(state, {
    alerts: ["Errore nell'apertura: file illeggibile"],
    asked: ['annotation: Hymnus;'],
    programText: 'annotation: Hymnus;',
    box: 'annotation: Hymnus;',
  });
});
