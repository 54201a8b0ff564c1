// The editor's help around the text box, in Chromium: the problem list, the
// links between drawing and text, opening and saving a file, and the text
// offered back after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  useBrowser, pageFor, assertNoPageErrors, afterRender, setEditorText, recordDialogs, downloadOf,
} from './harness.mjs';

const shared = useBrowser();

function problemItems() {
  const list = document.getElementById('gabc-problems');
  return {
    hidden: list.hidden,
    shown: getComputedStyle(list).display !== 'none',
    items: [...list.querySelectorAll('li')].map((li) => ({
      line: Number(li.dataset.line),
      column: Number(li.dataset.column),
      text: li.textContent,
    })),
    marks: [...document.querySelectorAll('#editor-marks mark')].map((mark) => mark.textContent),
  };
}

async function typeAtEnd(page, text) {
  await page.focus('#editor');
  await page.keyboard.press('Control+End');
  await page.keyboard.type(text);
}

test('a stray ")" typed on line 2 is listed at line 2, column 8, marked, and goes when fixed', async (t) => {
  const page = await pageFor(t, shared);
  await afterRender(page, () => setEditorText(page, '%%\n'));
  await afterRender(page, () => typeAtEnd(page, '(c4) Ky)ri(g)e(h)'));
  await page.waitForFunction(() => !document.getElementById('gabc-problems').hidden);
  let shown = await page.evaluate(problemItems);
  assert.equal(shown.shown, true);
  assert.deepEqual(shown.items.map(({ line, column }) => ({ line, column })), [{ line: 2, column: 8 }]);
  assert.match(shown.items[0].text, /Riga 2, colonna 8.*«\)» senza «\(»/);
  assert.deepEqual(shown.marks, [')']);

  // The item puts the cursor on the problem.
  await page.evaluate(() => document.getElementById('editor').setSelectionRange(0, 0));
  await page.click('#gabc-problems li button');
  const cursor = await page.evaluate(() => {
    const editor = document.getElementById('editor');
    return { focused: document.activeElement === editor, at: editor.selectionStart };
  });
  assert.deepEqual(cursor, { focused: true, at: '%%\n(c4) Ky'.length });

  // Fixing it: "Ky)" becomes "Ky(f)".
  await afterRender(page, () => setEditorText(page, '%%\n(c4) Ky(f)ri(g)e(h)'));
  shown = await page.evaluate(problemItems);
  assert.deepEqual(shown, { hidden: true, shown: false, items: [], marks: [] });
  assertNoPageErrors(page);
});

// [text, expected items as [line, column]]
const brokenTexts = [
  ['name: Kyrie;\nmode 8\n%%\n(c4) Ky(f)', [[2, 1]]],
  ['(c4) Ky(f)ri(g)', [[1, 1]]],
  ['%%\nKy(f)ri(g)', [[2, 3]]],
  ['%%\n(c4) <i>Ký(f)ri(g)', [[2, 6]]],
  ['%%\n(c4) Ky(f ri(g)e(h)', [[2, 8]]],
  ['%%\n  (c4) Kýrie(f)\n\n   e(g?q) lé(h)', [[4, 7]]],
];

test('the problem list places every problem where the user sees it', async (t) => {
  const page = await pageFor(t, shared);
  for (const [text, expected] of brokenTexts) {
    await afterRender(page, () => setEditorText(page, text));
    const shown = await page.evaluate(problemItems);
    assert.deepEqual(shown.items.map(({ line, column }) => [line, column]), expected, text);
    // The drawing is still made from what could be read.
    assert.ok(await page.$('#chant-preview svg'), `${text}: no drawing`);
  }
  assertNoPageErrors(page);
});

function elementAt(index) {
  const found = document.querySelector(`#chant-preview svg [source-index="${index}"]`);
  if (!found) return null;
  const box = found.getBoundingClientRect();
  return { x: box.left + box.width / 2, y: box.top + box.height / 2, tag: found.localName };
}

test('clicking a note, a syllable or the clef selects its GABC; the cursor outlines its element', async (t) => {
  const page = await pageFor(t, shared);
  const text = 'name: Kyrie;\n%%\n(c4) Ky(f)ri(g)e(h)';
  await afterRender(page, () => setEditorText(page, text));
  for (const [what, index, selected] of [
    ['the second note', text.indexOf('g)'), 'g'],
    ['the clef', text.indexOf('c4'), 'c4'],
    ['a syllable', text.indexOf('ri('), 'ri'],
  ]) {
    const target = await page.evaluate(elementAt, index);
    assert.ok(target, `${what}: nothing drawn with source-index ${index}`);
    await page.mouse.click(target.x, target.y);
    const selection = await page.evaluate(() => {
      const editor = document.getElementById('editor');
      return {
        focused: document.activeElement === editor,
        start: editor.selectionStart,
        text: editor.value.slice(editor.selectionStart, editor.selectionEnd),
      };
    });
    assert.deepEqual(selection, { focused: true, start: index, text: selected }, what);
  }

  // The cursor in the third note's group outlines the third note, over the
  // drawing and outside it.
  const h = text.indexOf('h)');
  await page.evaluate((at) => document.getElementById('editor').setSelectionRange(at, at), h + 1);
  await page.waitForFunction((at) => document.querySelector('.source-highlight')?.dataset.sourceIndex === String(at), h);
  const outline = await page.evaluate((at) => {
    const box = document.querySelector('.source-highlight').getBoundingClientRect();
    const note = document.querySelector(`#chant-preview svg [source-index="${at}"]`).getBoundingClientRect();
    return {
      covers: box.left <= note.left && box.right >= note.right && box.top <= note.top && box.bottom >= note.bottom,
      insideDrawing: document.querySelector('#chant-preview svg .source-highlight') !== null,
    };
  }, h);
  assert.deepEqual(outline, { covers: true, insideDrawing: false });
  assertNoPageErrors(page);
});

const CRLF_FILE = Buffer.concat([
  Buffer.from([0xef, 0xbb, 0xbf]),
  Buffer.from('name: Kyrie;\r\n%%\r\n(c4) Ký(f)ri(g)e(h) (::)\r\n', 'utf8'),
]);

test('a file opened through #open-gabc is shown and drawn, and saves byte for byte', async (t) => {
  const page = await pageFor(t, shared);
  const dialogs = recordDialogs(page);
  await afterRender(page, () => page.setInputFiles('#open-gabc', {
    name: 'kyrie-è.gabc', mimeType: 'text/plain', buffer: CRLF_FILE,
  }));
  const opened = await page.evaluate(() => ({
    text: document.getElementById('editor').value,
    title: document.title,
    lyrics: [...document.querySelectorAll('#chant-preview svg text')].map((el) => el.textContent).join(''),
  }));
  assert.equal(opened.text, 'name: Kyrie;\n%%\n(c4) Ký(f)ri(g)e(h) (::)\n');
  assert.equal(opened.title, 'kyrie-è.gabc - Neumora');
  assert.match(opened.lyrics, /Ký/);
  assert.deepEqual(dialogs, [], 'an unedited text was replaced without asking');

  // An edit, then Ctrl+S: a download under the file's name, CRLF, BOM and
  // non-ASCII text kept.
  await typeAtEnd(page, 'è(g)');
  assert.equal(await page.title(), '• kyrie-è.gabc - Neumora');
  const saved = await downloadOf(page, () => page.keyboard.press('Control+s'));
  assert.equal(saved.name, 'kyrie-è.gabc');
  assert.deepEqual(saved.bytes, Buffer.concat([CRLF_FILE, Buffer.from('è(g)', 'utf8')]));
  assert.equal(await page.title(), 'kyrie-è.gabc - Neumora');

  // "Scarica .gabc" proposes the same name.
  const downloaded = await downloadOf(page, () => page.click('#lnkDownloadGabc'));
  assert.equal(downloaded.name, 'kyrie-è.gabc');
  assertNoPageErrors(page);
});

test('no file replaces unsaved edits without asking', async (t) => {
  const page = await pageFor(t, shared);
  await typeAtEnd(page, ' (::)');
  const edited = await page.evaluate(() => document.getElementById('editor').value);
  const question = page.waitForEvent('dialog');
  await page.setInputFiles('#open-gabc', { name: 'altro.gabc', mimeType: 'text/plain', buffer: CRLF_FILE });
  const dialog = await question;
  assert.equal(dialog.type(), 'confirm');
  assert.match(dialog.message(), /modifiche non salvate.*«altro\.gabc»/);
  await dialog.dismiss();
  // Declined: the text and its title stay.
  const after = await page.evaluate(() => ({ text: document.getElementById('editor').value, title: document.title }));
  assert.deepEqual(after, { text: edited, title: 'Neumora - GABC Editor' });
  assertNoPageErrors(page);
});

test('after a reload the last text is offered back', async (t) => {
  const page = await pageFor(t, shared);
  await page.setInputFiles('#open-gabc', { name: 'kyrie.gabc', mimeType: 'text/plain', buffer: CRLF_FILE });
  await typeAtEnd(page, 'Amen(g)');
  const typed = await page.evaluate(() => document.getElementById('editor').value);
  // Leaving the page with unsaved edits asks first.
  page.on('dialog', (dialog) => dialog.accept());
  await page.reload();
  await page.waitForFunction(() => window.neumora && !document.getElementById('recovery-offer').hidden);
  const offer = await page.evaluate(() => document.getElementById('recovery-text').textContent);
  assert.match(offer, /kyrie\.gabc/);
  await page.click('#recovery-restore');
  const restored = await page.evaluate(() => ({
    text: document.getElementById('editor').value,
    title: document.title,
    offer: document.getElementById('recovery-offer').hidden,
  }));
  assert.deepEqual(restored, { text: typed, title: '• kyrie.gabc - Neumora', offer: true });
  // Saved again, it keeps the file's CRLF and byte order mark.
  const saved = await downloadOf(page, () => page.click('#lnkSaveGabc'));
  assert.deepEqual(saved.bytes, Buffer.concat([CRLF_FILE, Buffer.from('Amen(g)', 'utf8')]));
  assertNoPageErrors(page);
});

test('a long paste goes in whole in place of the selection and is drawn, and Ctrl+Z takes it back; a short one is the browser\'s', async (t) => {
  const page = await pageFor(t, shared);
  const pasted = await page.evaluate(async () => {
    const editor = document.getElementById('editor');
    const paste = (text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      return editor.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    };
    const start = editor.value.indexOf('%%') + 3;
    editor.focus();
    const shortLeft = paste('Ky(f)');
    // Some 20 KB of stanzas with Windows line ends, replacing two characters.
    const long = 'Ky(f)ri(g)e(h) e(g)le(f)i(e)son.(f) (::)\r\n'.repeat(500);
    const before = editor.value;
    editor.setSelectionRange(start, start + 2);
    const longLeft = paste(long);
    await window.neumora.drawn();
    const expected = before.slice(0, start) + long.replaceAll('\r\n', '\n') + before.slice(start + 2);
    return {
      shortLeft,
      longLeft,
      same: editor.value === expected,
      caret: editor.selectionStart === start + long.replaceAll('\r\n', '\n').length,
      drawn: window.neumora.shownText === editor.value,
      // The whole drawing: the lines far from the view are left out of the
      // document until it is exported.
      lyrics: (await import('./js/export/wrapper.js')).shownDrawing().querySelectorAll('text.lyric').length,
      before,
      start,
    };
  });
  // The page leaves the short paste to the browser (the synthetic event has no default action).
  assert.equal(pasted.shortLeft, true);
  const { before, start, ...shown } = pasted;
  assert.deepEqual({ ...shown, lyrics: shown.lyrics > 1000 },
    { shortLeft: true, longLeft: false, same: true, caret: true, drawn: true, lyrics: true });
  // The paste is not in the browser's history, but Ctrl+Z still brings the
  // replaced text back, selected, and draws it.
  await page.keyboard.press('Control+z');
  const undone = await page.evaluate(async () => {
    await window.neumora.drawn();
    const editor = document.getElementById('editor');
    return { text: editor.value, selection: [editor.selectionStart, editor.selectionEnd],
      drawn: window.neumora.shownText === editor.value };
  });
  assert.deepEqual(undone, { text: before, selection: [start, start + 2], drawn: true });
  assertNoPageErrors(page);
});
