// The first drawing the desktop program serves with the page: put in where
// the page marks it, as the program puts it (a JSON record in a script
// element, every "<" written as \u003c, then the script that shows it), it
// is shown as the page is read, before the editor's modules run, and the
// editor takes it as the program's drawing instead of asking for one. A record whose drawing is anything but
// plainly a drawing is not shown, and nothing in it runs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { useBrowser, openPage, pageFor, assertNoPageErrors, siteDir } from './harness.mjs';

const shared = useBrowser();
const sample = await readFile(new URL('../fixtures/sample-hymn.gabc', import.meta.url), 'utf8');
const MARKER = '<!-- first drawing -->';
const script = await readFile(path.join(siteDir, 'js', 'first-paint.js'), 'utf8');

// Answers the page's request with the page as the program serves it with
// this record.
function servedWith(record, edit = (html) => html) {
  return ['**/transcriber.html', async (route) => {
    const response = await route.fetch();
    const html = edit(await response.text());
    assert.ok(html.includes(MARKER));
    const json = JSON.stringify(record).replaceAll('<', '\\u003c');
    const block = `<script type="application/json" id="neumora-first-drawing">${json}</script><script>${script}</script>`;
    await route.fulfill({ response, body: html.replace(MARKER, () => block) });
  }];
}

// Runs before the page's scripts: a desktop host that notes what it is asked.
function standInHost() {
  window.__asks = [];
  window.neumoraHost = {
    firstDrawing(request) {
      window.__asks.push(request);
      return Promise.reject(new Error('Il primo disegno è già stato dato'));
    },
  };
}

// The record the program serves: the sample, the settings the session starts
// with (the fields the drawing reads), the preview's width, and the page's
// engine's own answer for them.
async function sampleRecord() {
  const page = await openPage(shared.browser, shared.url);
  try {
    return await page.evaluate(async (text) => {
      const { title, subtitle, supertitle, ...read } = window.neumora.userSettings;
      const settings = { ...read, textFont: "'Garamond', serif" };
      const width = document.getElementById('chant-preview').clientWidth;
      const engine = await window.neumora.engineReady;
      const answer = await engine.renderPreview(text, settings, width, false);
      return { args: { text, settings, width, dark: false }, answer: { ...answer, problems: answer.problems ?? [] } };
    }, sample);
  } finally {
    await page.context().close();
  }
}

// Opens the page served with this record, once the editor has drawn.
function openServed(t, record, init) {
  return pageFor(t, shared, { options: { init, route: servedWith(record) } });
}

const marks = () => Object.fromEntries(performance.getEntriesByType('mark').map((mark) => [mark.name, mark.startTime]));

test('the served drawing is shown as the page is read, and the editor takes it as the program\'s', async (t) => {
  const record = await sampleRecord();
  const page = await openServed(t, record, standInHost);
  await page.evaluate(() => window.neumora.drawn().then(() => true));
  const state = await page.evaluate(() => ({
    asks: window.__asks.length,
    programText: window.neumora.programText,
    box: document.getElementById('editor').value,
    dropCaps: [...document.querySelectorAll('#chant-preview svg text.dropCap')].map((el) => el.textContent),
    record: document.getElementById('neumora-first-drawing'),
  }));
  const pageMarks = await page.evaluate(marks);
  assert.ok(pageMarks['neumora:first-paint'] < pageMarks['neumora:editor-started'],
    `shown at ${pageMarks['neumora:first-paint']} ms, the editor started at ${pageMarks['neumora:editor-started']} ms`);
  assert.equal(state.asks, 0, 'the program was asked again');
  assert.equal(state.programText, sample);
  assert.equal(state.box, sample);
  assert.deepEqual(state.dropCaps, ['U']);
  assert.equal(state.record, null, 'the record stays in the page');
  assertNoPageErrors(page);
});

test('a served drawing of another width is shown, then the editor asks and draws its own', async (t) => {
  const record = await sampleRecord();
  const page = await openServed(t, { ...record, args: { ...record.args, width: record.args.width - 100 } }, standInHost);
  await page.evaluate(() => window.neumora.drawn().then(() => true));
  const state = await page.evaluate(() => ({
    shownFirst: performance.getEntriesByName('neumora:first-paint').length,
    asks: window.__asks.map(({ width }) => width),
    programText: window.neumora.programText,
    shown: window.neumora.shownText?.slice(0, 19),
  }));
  assert.deepEqual(state, {
    shownFirst: 1,
    asks: [record.args.width],
    programText: null,
    shown: 'annotation: Hymnus;',
  });
  page.consoleErrors = [];
});

test('a served drawing that is not plainly a drawing is not shown, and nothing in it runs', async (t) => {
  const record = await sampleRecord();
  const svg = (inside) => `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">${inside}</svg>`;
  const hostile = {
    'event attribute': svg('<g onload="window.__pwned=1"><text>a</text></g>'),
    'script element': svg('<text>a</text><script>window.__pwned=2</script>'),
    'closing the record': svg('<text></script><script>window.__pwned=3</script></text>'),
    'foreign object': svg('<foreignObject><img xmlns="http://www.w3.org/1999/xhtml" src="x" onerror="window.__pwned=4"/></foreignObject>'),
    'link out': svg('<use xlink:href="javascript:window.__pwned=5"/>'),
    'link out under another prefix': svg('<use xmlns:l="http://www.w3.org/1999/xlink" l:href="https://example.org/#a"/>'),
    'element of another kind': svg('<image href="https://example.org/x.png"/>'),
    'not well formed': '<svg xmlns="http://www.w3.org/2000/svg"><g></svg>',
  };
  for (const [name, drawing] of Object.entries(hostile)) {
    const page = await openServed(t, { ...record, answer: { ...record.answer, svg: drawing } });
    await page.evaluate(() => window.neumora.drawn().then(() => true));
    const state = await page.evaluate(() => ({
      shownFirst: performance.getEntriesByName('neumora:first-paint').length,
      pwned: window.__pwned ?? null,
      dropCaps: [...document.querySelectorAll('#chant-preview svg text.dropCap')].map((el) => el.textContent),
      scripts: [...document.scripts].map((script) => script.getAttribute('src')),
    }));
    assert.deepEqual(state, {
      shownFirst: 0,
      pwned: null,
      dropCaps: ['U'],
      scripts: ['js/engine-start.js', null, 'js/first-ask.js', 'js/main.js'],
    }, name);
    assertNoPageErrors(page);
  }
});

test('started on a file: its text is in the box from the start, and what is typed before the editor is in is an edit of it', async (t) => {
  const text = 'name: Kyrie;\n%%\n(c4) Ký(f)ri(g)e(h) (::)';
  const bytes = '\ufeffname: Kyrie;\r\n%%\r\n(c4) Ký(f)ri(g)e(h) (::)';
  const record = await sampleRecord();
  const init = (base64) => {
    window.__asks = [];
    window.__confirms = [];
    window.confirm = (message) => { window.__confirms.push(message); return false; };
    window.neumoraHost = {
      openGabc: async () => ({ opened: false }),
      startFile: async () => ({ opened: true, name: 'kyrie.gabc', path: '/tmp/kyrie.gabc', base64 }),
      firstDrawing(request) {
        window.__asks.push(request);
        return Promise.reject(new Error('Il primo disegno è già stato dato'));
      },
    };
    // Typed as soon as the first drawing is shown, before the editor runs.
    new MutationObserver((records, observer) => {
      if (!document.querySelector('#chant-preview svg')) return;
      observer.disconnect();
      const editor = document.getElementById('editor');
      editor.value += '\n(g) x(g)';
      editor.dispatchEvent(new Event('input', { bubbles: true }));
    }).observe(document, { childList: true, subtree: true });
  };
  const base64 = Buffer.from(bytes, 'utf8').toString('base64');
  const served = { ...record, args: { ...record.args, text } };
  // The box holds the file's text as the program writes it in.
  const route = servedWith(served, (html) => html.replace(/(<textarea id="editor"[^>]*>)[^<]*/, `$1\n${text}`));
  const page = await pageFor(t, shared, { options: { init: `(${init})(${JSON.stringify(base64)})`, route } });
  await page.evaluate(() => window.neumora.drawn().then(() => true));
  const state = await page.evaluate(() => ({
    box: document.getElementById('editor').value,
    confirms: window.__confirms,
    unsaved: window.neumoraEditor.hasUnsavedEdits(),
    name: document.getElementById('file-name').textContent,
    shown: window.neumora.shownText,
  }));
  assert.deepEqual(state, {
    box: `${text}\n(g) x(g)`,
    confirms: [],
    unsaved: true,
    name: 'kyrie.gabc (modificato)',
    shown: `${text}\n(g) x(g)`,
  });
  page.consoleErrors = [];
  assertNoPageErrors(page);
});
