// What the preview shows instead of a drawing, and that text from the user
// never becomes markup in the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setControl, setEditorText } from './harness.mjs';

const shared = useBrowser();

const PLACEHOLDER = "Inserisci notazione GABC per vedere l'anteprima.";
const NO_MAPPINGS = 'Errore nel rendering del GABC: Nessun mapping creato dal GABC';

function readPreview() {
  const preview = document.getElementById('chant-preview');
  const p = preview.querySelector('p');
  return {
    children: preview.childElementCount,
    drawing: preview.querySelector('svg') !== null,
    notes: preview.querySelectorAll('svg use.note').length,
    message: p && { text: p.textContent, color: getComputedStyle(p).color },
    editor: document.getElementById('editor').value,
  };
}

// [case, text, grouping, what the preview shows]
const cases = [
  ['empty text', '', false, { message: { text: PLACEHOLDER, color: 'rgb(136, 136, 136)' } }],
  ['blank text', ' \n\t \n', true, { message: { text: PLACEHOLDER, color: 'rgb(136, 136, 136)' } }],
  ['no "%%", grouped', '(c4) Ky(f)ri(g)e(h)', true, { message: { text: NO_MAPPINGS, color: 'rgb(204, 0, 0)' }, log: true }],
  ['nothing after "%%", grouped', 'annotation: Hymnus;\n%%\n', true, { message: { text: NO_MAPPINGS, color: 'rgb(204, 0, 0)' }, log: true }],
  ['no "%%", not grouped', '(c4) Ky(f)ri(g)e(h)', false, { drawing: true, notes: 0 }],
];

test('messages instead of a drawing; a failure keeps the text and removes the drawing', async (t) => {
  const page = await pageFor(t, shared);
  for (const [name, text, grouping, expected] of cases) {
    await setControl(page, 'group-verses-toggle', grouping, 'change');
    await afterRender(page, () => setEditorText(page, text));
    const shown = await page.evaluate(readPreview);
    assert.equal(shown.editor, text, `${name}: text box changed`);
    if (expected.message) {
      assert.deepEqual(
        { children: shown.children, drawing: shown.drawing, message: shown.message },
        { children: 1, drawing: false, message: expected.message },
        name,
      );
    } else {
      assert.deepEqual({ drawing: shown.drawing, notes: shown.notes, message: shown.message },
        { drawing: true, notes: 0, message: null }, name);
    }
    // A failure is also written to the diagnostic log; a placeholder is not.
    const logged = page.consoleErrors.splice(0);
    assert.deepEqual(logged, expected.log ? ['Errore rendering: Nessun mapping creato dal GABC'] : [], name);

    // The next good text draws again.
    await afterRender(page, () => setEditorText(page, '%%\n(c4) Ky(f)ri(g)e(h)'));
    assert.equal((await page.evaluate(readPreview)).notes, 3, `${name}: no drawing after it`);
  }
  assertNoPageErrors(page);
});

const MARKUP = '<img src=x onerror="window.__pwned=1"> <script>window.__pwned=2</script> <svg onload="window.__pwned=3">';
const HOSTILE_GABC =
  '%%\n(c4) <img src=x onerror="window.__pwned=1">(f) <script>window.__pwned=2</script>(g) <svg onload="window.__pwned=3">(h)';

// Elements or attributes that could run script, anywhere in the page (the
// page's own are its wordmark image and its scripts).
function activeContent() {
  const found = [];
  for (const el of document.querySelectorAll('*')) {
    if (['img', 'script', 'iframe', 'foreignObject'].includes(el.localName)) {
      found.push(`${el.localName} ${el.getAttribute('src')}`);
    }
    if (el.localName === 'svg' && el.closest('#chant-preview') && el.parentElement.closest('svg')) found.push('nested svg');
    for (const attr of el.attributes) if (attr.name.toLowerCase().startsWith('on')) found.push(`${el.localName}[${attr.name}]`);
  }
  return found;
}

test('markup in the lyrics and the titles stays text', async (t) => {
  const page = await pageFor(t, shared);
  const pagesOwn = await page.evaluate(activeContent);
  assert.deepEqual(pagesOwn, ['script js/engine-start.js', 'img Neumora.png', 'script js/first-ask.js', 'script js/main.js']);
  // The engine's own drawing already carries the markup as text only.
  const engineDrawing = await page.evaluate(async (gabc) => {
    const { loadEngine } = await import('./js/engine.js');
    const engine = await loadEngine();
    const settings = { ...window.neumora.userSettings, textFont: "'Garamond', serif" };
    const result = await engine.renderPreview(gabc, settings, 800, false);
    const doc = new DOMParser().parseFromString(result.svg, 'image/svg+xml');
    return {
      status: result.status,
      parseErrors: doc.getElementsByTagName('parsererror').length,
      elements: [...new Set([...doc.querySelectorAll('*')].map((el) => el.localName))]
        .filter((name) => ['img', 'script', 'svg'].includes(name)),
      handlers: [...doc.querySelectorAll('*')].flatMap((el) => [...el.attributes].filter((a) => /^on/i.test(a.name))).length,
    };
  }, HOSTILE_GABC);
  assert.deepEqual(engineDrawing, { status: 'drawn', parseErrors: 0, elements: ['svg'], handlers: 0 });

  await afterRender(page, () => setEditorText(page, HOSTILE_GABC));
  await afterRender(page, () => setControl(page, 'input-title', MARKUP));
  await afterRender(page, () => setControl(page, 'input-subtitle', '<b>Hymnus</b>'));
  await page.click('#lnkShowText');
  // Give a handler that slipped through the time to run.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));

  const state = await page.evaluate(() => ({
    lyrics: [...document.querySelectorAll('#chant-preview svg text.lyric')].map((el) => el.textContent).join(' '),
    title: document.querySelector('.preview-title')?.textContent,
    subtitle: document.querySelector('.preview-subtitle')?.textContent,
    dialog: document.querySelector('#text-modal textarea')?.value,
    pwned: window.__pwned,
  }));
  assert.deepEqual(await page.evaluate(activeContent), pagesOwn);
  assert.equal(state.pwned, undefined);
  // Tag-shaped text the reader does not know is left out of the drawing, never
  // drawn and never made into elements.
  for (const piece of ['<', '>', 'onerror=', 'onload=']) {
    assert.ok(!state.lyrics.includes(piece), `"${piece}" drawn in ${JSON.stringify(state.lyrics)}`);
  }
  assert.equal(state.title, MARKUP);
  assert.equal(state.subtitle, '<b>Hymnus</b>');
  // The lyrics as plain text: the unknown tags are left out with what they
  // hold as attributes; the text between them stays.
  assert.ok(!/[<>]/.test(state.dialog) && state.dialog.includes('pwned=2'), JSON.stringify(state.dialog));
  assertNoPageErrors(page);
});

test('the guard removes what could run script from a parsed drawing', async (t) => {
  const page = await pageFor(t, shared);
  const kept = await page.evaluate(async () => {
    const { stripActiveContent } = await import('./js/preview.js');
    const svg =
      '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" onload="x()">' +
      '<g ONCLICK="x()"><use xlink:href="#PunctumQuadratum" x="1"/><script>x()</script></g>' +
      '<a href=" JavaScript:x()"><text class="lyric">ok</text></a><foreignObject/>' +
      '<a xlink:href="https://example.org/"/></svg>';
    const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
    stripActiveContent(doc);
    return new XMLSerializer().serializeToString(doc.documentElement);
  });
  assert.equal(
    kept,
    '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">' +
      '<g><use xlink:href="#PunctumQuadratum" x="1"/></g><a><text class="lyric">ok</text></a>' +
      '<a xlink:href="https://example.org/"/></svg>',
  );
});
