// Each staff line of the preview on an svg sheet of its own: drawn where the
// one drawing would draw it, its glyphs and styles resolved from the root's
// definitions, pointed at by clicks, untouched when the drawing grows below
// it, and swept for active content when parsed late.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setEditorText } from './harness.mjs';

const shared = useBrowser();

// Where each line's glyphs and words are on the page, and what they look
// like, on their sheets and then with the lines put back in the root as an
// export does.
const geometry = (page) => page.evaluate(async () => {
  const preview = document.getElementById('chant-preview');
  const read = () => [...preview.querySelectorAll('g.chantLine')].map((line) => {
    const glyph = line.querySelector('use');
    const lyric = line.querySelector('text.lyric');
    const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
    return {
      line: box(line),
      glyph: glyph ? box(glyph) : null,
      lyric: lyric ? box(lyric) : null,
      font: lyric ? getComputedStyle(lyric).fontSize : null,
      pointer: getComputedStyle(line).pointerEvents,
    };
  });
  const sheets = preview.querySelectorAll('.preview-scaler > svg').length;
  const onSheets = read();
  const { shownDrawing } = await import('./js/export/wrapper.js');
  shownDrawing();
  const joined = read();
  const { cullFarLines } = await import('./js/preview.js');
  cullFarLines();
  return { sheets, onSheets, joined, again: read() };
});

test('each line is drawn on its sheet where the whole drawing draws it, at every scale', async (t) => {
  const page = await pageFor(t, shared);
  for (const scale of [1.4, 0.75, 2]) {
    await afterRender(page, () => page.evaluate((value) => {
      window.neumora.userSettings.scale = value;
      window.neumora.updatePreview();
    }, scale));
    const { sheets, onSheets, joined, again } = await geometry(page);
    assert.ok(onSheets.length >= 4, `${onSheets.length} lines`);
    assert.equal(sheets, onSheets.length + 1, 'one sheet per line after the root');
    assert.equal(joined.length, onSheets.length);
    onSheets.forEach((shown, i) => {
      const whole = joined[i];
      // The glyphs resolve (a use of a missing definition has no size).
      assert.ok(shown.glyph && shown.glyph[2] > 0 && shown.glyph[3] > 0, `line ${i}: glyph not drawn`);
      assert.equal(shown.font, whole.font, `line ${i}: the drawing's style sheet does not reach it`);
      assert.notEqual(shown.pointer, 'none', `line ${i}: clicks do not reach it`);
      for (const part of ['line', 'glyph', 'lyric']) {
        shown[part].forEach((value, k) => assert.ok(Math.abs(value - whole[part][k]) < 0.25,
          `scale ${scale}, line ${i}, ${part}: ${shown[part]} on its sheet, ${whole[part]} in the whole drawing`));
      }
    });
    assert.deepEqual(again, onSheets, 'the lines went back on their sheets after the export');
  }
  assertNoPageErrors(page);
});

test('a click on a note of any line selects its source', async (t) => {
  const page = await pageFor(t, shared);
  const targets = await page.evaluate(() => {
    const lines = [...document.querySelectorAll('#chant-preview g.chantLine')];
    return [0, 3, lines.length - 1].map((i) => {
      const note = lines[i].querySelector('g.ChantNotationElement use[source-index]');
      const r = note.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, index: Number(note.getAttribute('source-index')) };
    });
  });
  for (const { x, y, index } of targets) {
    await page.mouse.click(x, y);
    const start = await page.evaluate(() => document.getElementById('editor').selectionStart);
    assert.equal(start, index, `click at ${x},${y}`);
  }

  // An edit in the first line moves every later line in the text, not in
  // the drawing: a click on a note of the fifth line still selects that
  // note, and the cursor there outlines it.
  const noteOfFifthLine = () => page.evaluate(() => {
    const note = document.querySelectorAll('#chant-preview g.chantLine')[4].querySelector('use.note');
    note.scrollIntoView({ block: 'center' });
    const r = note.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, index: Number(note.getAttribute('source-index')) };
  });
  const before = await noteOfFifthLine();
  const { inserted, gabc } = await page.evaluate((at) => {
    const editor = document.getElementById('editor');
    const first = editor.value.indexOf(') ', editor.value.indexOf('%%')) + 2;
    return { inserted: first, gabc: editor.value.slice(at, at + 3) };
  }, before.index);
  await afterRender(page, () => page.evaluate((at) => {
    const editor = document.getElementById('editor');
    editor.value = `${editor.value.slice(0, at)}la(g) ${editor.value.slice(at)}`;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }, inserted));
  const after = await noteOfFifthLine();
  assert.ok(inserted < before.index && Math.abs(after.y - before.y) < 1, 'the fifth line moved in the drawing');
  await page.mouse.click(after.x, after.y);
  const picked = await page.evaluate(() => {
    const editor = document.getElementById('editor');
    return { start: editor.selectionStart, gabc: editor.value.slice(editor.selectionStart, editor.selectionStart + 3) };
  });
  assert.deepEqual(picked, { start: before.index + 6, gabc });
  await page.waitForFunction((at) => document.querySelector('.source-highlight')?.dataset.sourceIndex === String(at),
    picked.start);
  assertNoPageErrors(page);
});

test('a drawing growing below leaves the sheets of the lines above as they were', async (t) => {
  const page = await pageFor(t, shared);
  // Each sheet: which element it is, and its attributes.
  const sheets = () => page.$$eval('#chant-preview .preview-scaler > svg', (svgs) => svgs.slice(1).map((svg) => {
    svg.seen ??= String(Math.random());
    return [svg.seen, ...[...svg.attributes].map(({ name, value }) => `${name}=${value}`)].join(' ');
  }));
  const before = await sheets();
  await afterRender(page, () => page.evaluate(() => {
    const editor = document.getElementById('editor');
    editor.value = editor.value.replace(/\(::\)\s*$/, `${' la(g)'.repeat(40)} (::)`);
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }));
  const after = await sheets();
  assert.ok(after.length > before.length, 'no line was added');
  // The last line changed (its band reaches the drawing's end); those above it did not.
  assert.deepEqual(after.slice(0, before.length - 2), before.slice(0, -2));
  assertNoPageErrors(page);
});

test('lines parsed only when they come near the view are swept for active content', async (t) => {
  const page = await pageFor(t, shared);
  const markup = await page.evaluate(async () => {
    const { DrawingView } = await import('./js/drawing-view.js');
    const host = document.createElement('div');
    document.body.appendChild(host);
    let farFrom = 2;
    const view = new DrawingView({ far: (offsets) => offsets.map((_, i) => i >= farFrom) });
    view.showIn(host, 1);
    const line = (i, body) => `<g class="chantLine" transform="translate(0,${10 * i})">${body}</g>`;
    const lines = [line(0, '<text class="lyric">a</text>'), line(1, '<text class="lyric">b</text>'),
      line(2, '<text class="lyric" onclick="x()">c</text>'), line(3, '<script>x()</script>'),
      line(4, '<a xlink:href="&#106;avascript:x()"><text>d</text></a>'), line(5, '<g\tONLOAD="x()"/>')];
    const root = view.update('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"' +
      ` width="10" height="60"><g><defs/>${lines.join('')}</g></svg>`);
    host.prepend(root);
    const early = host.querySelectorAll('g.chantLine').length;
    farFrom = Infinity;
    view.place();
    return { early, late: host.querySelectorAll('g.chantLine').length, html: host.innerHTML };
  });
  assert.deepEqual([markup.early, markup.late], [2, 6]);
  assert.ok(!/onclick|onload|<script|javascript/i.test(markup.html), markup.html);
  assertNoPageErrors(page);
});

test('a long text shows its first lines without parsing the far ones, and typing keeps them current', async (t) => {
  const page = await pageFor(t, shared);
  const body = ' la(g) mi(h) fa(f) sol(g)'.repeat(3000);
  await afterRender(page, () => setEditorText(page, `%%\n(c4)${body} (::)`));
  const first = await page.evaluate(() => document.querySelectorAll('#chant-preview g.chantLine').length);
  assert.ok(first > 0 && first < 40, `${first} lines in the document`);
  await afterRender(page, () => page.evaluate(() => {
    const editor = document.getElementById('editor');
    editor.value = editor.value.replace('la(g)', 'Glo(g)ri(h)a(g)');
    editor.dispatchEvent(new Event('input', { bubbles: true }));
  }));
  const lyrics = await page.evaluate(() => [...document.querySelectorAll('#chant-preview g.chantLine text.lyric')]
    .slice(0, 3).map((text) => text.textContent).join(''));
  assert.match(lyrics, /^lo-?ri-?a/);
  assertNoPageErrors(page);
});

test('a drawing sent as bytes reads back line by line as its text cuts', async (t) => {
  const page = await pageFor(t, shared);
  const read = await page.evaluate(async () => {
    const { PackedDrawing, splitLines, offsetOfLine, firstIndexOf } = await import('./js/drawing-lines.js');
    // The text as the engine hands it over: its bytes, the byte where each
    // part ends (the head, each line, the end), each line's figures.
    const pack = (text) => {
      const { frame, lines: texts } = splitLines(text);
      const encoder = new TextEncoder();
      const end = '</g></svg>';
      const parts = [frame.slice(0, -end.length), ...texts, end].map((part) => encoder.encode(part));
      let at = 0;
      const bounds = Float64Array.from(parts, (part) => (at += part.length));
      const bytes = new Uint8Array(at);
      parts.forEach((part, i) => bytes.set(part, i > 0 ? bounds[i - 1] : 0));
      return { bytes, bounds, offsets: Float64Array.from(texts, offsetOfLine), firsts: Float64Array.from(texts, firstIndexOf) };
    };
    const line = (y, words) => `<g class="chantLine" transform="translate(0,${y})"><text source-index="${y}">${words}</text></g>`;
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="90"><text>Tón. Œ</text><g><defs/>' +
      `${line(10, 'Ký-ri-e')}${line(40, 'e-lé-i-son 𝄞 ℣.')}${line(70, 'plain')}</g></svg>`;
    const { bytes, ...lines } = pack(svg);
    const split = new PackedDrawing(bytes, lines, new TextDecoder()).split();
    const expected = splitLines(svg);
    return {
      same: split.frame === expected.frame && split.rootTag === expected.rootTag,
      lines: split.lines.map((_, i) => split.textAt(i) === expected.lines[i]),
      offsets: split.offsets,
      firsts: split.firsts,
      whole: new PackedDrawing(bytes, lines, new TextDecoder()).text() === svg,
      notLines: splitLines('<svg><g></g></svg>'),
    };
  });
  assert.deepEqual(read, {
    same: true, lines: [true, true, true], offsets: [10, 40, 70], firsts: [10, 40, 70], whole: true, notLines: null,
  });
  assertNoPageErrors(page);
});
