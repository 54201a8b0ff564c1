// The exports of the shown drawing (PNG, SVG, PDF) and the GABC copy and
// download links: what each file holds, what the user is told, and that
// nothing on the page changes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { inflateSync } from 'node:zlib';
import {
  useBrowser, pageFor, assertNoPageErrors, afterRender, setControl, setEditorText, recordDialogs, downloadOf,
} from './harness.mjs';

const shared = useBrowser();

const PT_PER_MM = 72 / 25.4;
const A4_PT = [595.28, 841.89];
const NO_DRAWING = 'Nessuna anteprima da esportare!';
const GABC_WITH_ACCENTS = 'annotation: Hymnus;\n%%\n(c4) Sanctú(f)s è(g) già(h) ';

const click = (page, id) => page.click(`#${id}`);

// Waits until the page has opened `count` alerts in all.
async function untilDialogs(dialogs, count) {
  const deadline = Date.now() + 10000;
  while (dialogs.length < count && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 20));
}

// The shown drawing's box (its content in its own units), the whole
// drawing as an export takes it.
async function shownBox() {
  const box = (await import('./js/export/wrapper.js')).shownDrawing().getBBox();
  (await import('./js/preview.js')).cullFarLines();
  return { x: box.x, y: box.y, width: box.width, height: box.height };
}

// Width and height from a PNG's header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

// Decodes a PNG in the page and sums up its ink: the top-left pixel, the
// share of dark pixels and whether any pixel is clearly red.
function inkOf(base64) {
  return new Promise((resolve) => {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let dark = 0;
      let red = false;
      for (let i = 0; i < data.length; i += 4) {
        const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
        if (r + g + b < 150) dark += 1;
        if (r > 120 && g < 60 && b < 60) red = true;
      }
      resolve({ corner: [...data.subarray(0, 4)], darkShare: dark / (data.length / 4), red });
    };
    image.src = `data:image/png;base64,${base64}`;
  });
}

// The pages of a PDF and the placement of its one image: { mediaBoxes,
// pages, image: [w, h, x, y] in points }. Streams are inflated as needed.
function readPdf(bytes) {
  const text = bytes.toString('latin1');
  const pages = (text.match(/\/Type\s*\/Page(?!s)/g) || []).length;
  const mediaBoxes = [...text.matchAll(/\/MediaBox\s*\[([^\]]*)\]/g)].map((m) => m[1].trim().split(/\s+/).map(Number));
  let image = null;
  for (const m of text.matchAll(/<<((?:(?!>>\s*stream)[^])*)>>\s*stream\r?\n/g)) {
    if (/\/Subtype\s*\/Image/.test(m[1])) continue;
    const start = m.index + m[0].length;
    let data = bytes.subarray(start, text.indexOf('endstream', start));
    if (/\/FlateDecode/.test(m[1])) data = inflateSync(data);
    const placed = data.toString('latin1').match(/(\S+) (\S+) (\S+) (\S+) (\S+) (\S+) cm\s*\/I\d+ Do/);
    if (placed) image = [1, 4, 5, 6].map((i) => Number(placed[i]));
  }
  return { pages, mediaBoxes, image };
}

const closeTo = (actual, expected, what, tolerance = 0.05) =>
  actual.forEach((value, i) => assert.ok(Math.abs(value - expected[i]) <= tolerance, `${what}: ${actual} vs ${expected}`));

// Everything an export must leave alone.
function pageState() {
  return {
    preview: document.getElementById('chant-preview').innerHTML,
    editor: document.getElementById('editor').value,
    settings: JSON.stringify(window.neumora.userSettings),
  };
}

test('PNG exports are the exported area at 300 dpi, black on white in either mode', async (t) => {
  const page = await pageFor(t, shared);
  const dialogs = recordDialogs(page);
  // [button, file name, padding]
  const exports = [
    ['export-png-full', 'canto.png', 75],
    ['export-png-cropped', 'canto-ritagliato.png', 0],
  ];
  for (const dark of [false, true]) {
    if (dark) await afterRender(page, () => setControl(page, 'dark-mode-toggle', true, 'change'));
    const box = await page.evaluate(shownBox);
    const before = await page.evaluate(pageState);
    for (const [id, fileName, padding] of exports) {
      const what = `${id}, dark ${dark}`;
      const { name, bytes } = await downloadOf(page, () => click(page, id));
      assert.equal(name, fileName, what);
      assert.deepEqual(pngSize(bytes), {
        width: Math.floor((300 / 96) * (box.width + 2 * padding)),
        height: Math.floor((300 / 96) * (box.height + 2 * padding)),
      }, what);
      const ink = await page.evaluate(inkOf, bytes.toString('base64'));
      assert.deepEqual(ink.corner, [255, 255, 255, 255], `${what}: white background`);
      assert.ok(ink.darkShare > 0.005 && ink.darkShare < 0.3, `${what}: dark ink on white (${ink.darkShare})`);
      assert.ok(ink.red, `${what}: red annotations`);
    }
    assert.deepEqual(await page.evaluate(pageState), before);
  }
  assert.deepEqual(dialogs, []);
  assertNoPageErrors(page);
});

test('A4 pages take whole staves, as many as fit', async (t) => {
  const page = await pageFor(t, shared, { drawn: false });
  const line = (top, height) => ({ top, bottom: top + height });
  // [case, lines, top of the drawing, room on the first page, on the others, pages as [first, last, top]]
  const cases = [
    ['all on one page', [line(0, 90), line(100, 90)], -5, 1000, 1000, [[0, 1, -5]]],
    ['a staff that would cross the edge starts the next page', [line(0, 90), line(100, 90), line(200, 90)], 0, 250, 1000,
      [[0, 1, 0], [2, 2, 200]]],
    ['the first page has less room (titles)', [line(0, 90), line(100, 90), line(200, 90), line(300, 90)], 0, 150, 200,
      [[0, 0, 0], [1, 2, 100], [3, 3, 300]]],
    ['a staff taller than a page has a page to itself', [line(0, 90), line(100, 500), line(600, 90)], 0, 300, 300,
      [[0, 0, 0], [1, 1, 100], [2, 2, 600]]],
    ['no staff', [], 0, 100, 100, []],
  ];
  for (const [name, lines, top, firstRoom, room, expected] of cases) {
    const pages = await page.evaluate(async (args) => {
      const { paginate } = await import('./js/export/pages.js');
      return paginate(...args).map((p) => [p.first, p.last, p.top]);
    }, [lines, top, firstRoom, room]);
    assert.deepEqual(pages, expected, name);
  }
  assertNoPageErrors(page);
});

test('PDF exports: an A4 page, or a page of the shown chant\'s size, in vector', async (t) => {
  const page = await pageFor(t, shared);
  const dialogs = recordDialogs(page);
  await afterRender(page, () => setEditorText(page, '%%\n(c4) Ky(f)ri(g)e(h) (::)'));
  const box = await page.evaluate(shownBox);
  const croppedPt = [box.width, box.height].map((px) => px * 0.264583 * PT_PER_MM);
  // [button, file name, page in points]
  const cases = [
    ['export-pdf-full', 'canto.pdf', [0, 0, ...A4_PT]],
    ['export-pdf-cropped', 'canto-ritagliato.pdf', [0, 0, ...croppedPt]],
  ];
  for (const [id, fileName, mediaBox] of cases) {
    const { name, bytes } = await downloadOf(page, () => click(page, id));
    assert.equal(name, fileName);
    const pdf = readPdf(bytes);
    assert.equal(pdf.pages, 1, id);
    closeTo(pdf.mediaBoxes[0], mediaBox, `${id}: page`);
    assert.equal(pdf.image, null, `${id}: no bitmap`);
  }
  assert.deepEqual(dialogs, []);
  assertNoPageErrors(page);
});

// The exported SVG as the page parses it.
function readSvg(text) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const initial = root.querySelector('text.dropCap');
  // Colours as hex, however they are written (computed styles say rgb()).
  const hex = (colour) => colour.replace(/^rgb\((\d+), (\d+), (\d+)\)$/,
    (_, ...rgb) => `#${rgb.slice(0, 3).map((c) => Number(c).toString(16).padStart(2, '0')).join('')}`);
  const values = (selector, attribute) => [...new Set([...root.querySelectorAll(selector)].map((el) => hex(el.getAttribute(attribute))))];
  return {
    rootClass: root.getAttribute('class'),
    background: [...root.children].some((el) => el.localName === 'rect'),
    initial: {
      size: initial.getAttribute('font-size'),
      styleSize: initial.style.fontSize,
      transform: initial.getAttribute('transform') ?? initial.style.transform,
    },
    notes: values('path', 'fill'),
    staff: values('line.staffLine', 'stroke'),
    annotations: values('text.annotation', 'fill'),
  };
}

test('SVG export: the shown drawing in its colours, with the initial at the user\'s size', async (t) => {
  const page = await pageFor(t, shared);
  await afterRender(page, () => setControl(page, 'dropCapSlider', '1.5'));
  // [dark mode, notes and staff, annotations]
  const cases = [
    [false, '#000000', '#cc0000'],
    [true, '#ffffff', '#970e0e'],
  ];
  for (const [dark, ink, rubric] of cases) {
    if (dark) await afterRender(page, () => setControl(page, 'dark-mode-toggle', true, 'change'));
    const { name, bytes } = await downloadOf(page, () => click(page, 'export-svg-cropped'));
    assert.equal(name, 'canto-ritagliato.svg');
    assert.deepEqual(await page.evaluate(readSvg, bytes.toString('utf8')), {
      rootClass: null,
      background: false,
      initial: { size: '90', styleSize: '90px', transform: '' },
      notes: [ink],
      staff: [ink],
      annotations: [rubric],
    }, `dark ${dark}`);
  }
  assertNoPageErrors(page);
});

test('the image wrapper puts the titles above the chant in the user\'s font', async (t) => {
  const page = await pageFor(t, shared);
  for (const [id, text] of [['input-supertitle', 'In solemnitate'], ['input-title', 'Ut queant laxis'], ['input-subtitle', 'Hymnus']]) {
    await afterRender(page, () => setControl(page, id, text));
  }
  await afterRender(page, () => setControl(page, 'dark-mode-toggle', true, 'change'));
  const padding = 75;
  const lyric = 17;
  const font = 'Palatino Linotype, Book Antiqua, Palatino, serif';
  const box = await page.evaluate(shownBox);
  const baselines = [padding + lyric + 6];
  baselines.push(baselines[0] + 2 * lyric + 8, baselines[0] + 2 * lyric + 8 + 0.9 * lyric + 6);
  const height = box.height + 2 * padding + baselines[2] + 30;
  const line = (text, y, size, extra, fill) => ({
    text, x: String((box.width + 2 * padding) / 2), y: String(y), anchor: 'middle', font, size: String(size), fill, ...extra,
  });
  // [print colours, title colour]: without print colours the titles follow the mode.
  for (const [print, fill] of [[true, '#000000'], [false, '#ffffff']]) {
    const wrapper = await page.evaluate(async ({ padding, print }) => {
      const { createSafeWrapper, shownDrawing } = await import('./js/export/wrapper.js');
      const { embedFaces } = await import('./js/export/faces.js');
      const { wrapper, height } = createSafeWrapper(shownDrawing(), padding, print);
      await embedFaces(wrapper);
      const sheet = new CSSStyleSheet();
      sheet.replaceSync(wrapper.querySelector('style').textContent);
      return {
        reported: height,
        height: wrapper.getAttribute('height'),
        viewBox: wrapper.getAttribute('viewBox'),
        background: wrapper.querySelector('rect').getAttribute('height'),
        content: wrapper.querySelector('g').getAttribute('transform'),
        titles: [...wrapper.children].filter((el) => el.localName === 'text').map((el) => ({
          text: el.textContent,
          x: el.getAttribute('x'),
          y: el.getAttribute('y'),
          anchor: el.getAttribute('text-anchor'),
          font: el.getAttribute('font-family'),
          size: el.getAttribute('font-size'),
          fill: el.getAttribute('fill'),
          ...(el.hasAttribute('font-style') && { style: el.getAttribute('font-style') }),
          ...(el.hasAttribute('font-weight') && { weight: el.getAttribute('font-weight') }),
        })),
        faces: [...sheet.cssRules].map((r) => [r.style.getPropertyValue('font-family'), r.style.getPropertyValue('font-style'),
          r.style.getPropertyValue('font-weight'), /url\("data:font\/otf;base64,/.test(r.style.getPropertyValue('src'))].join(' ')).sort(),
      };
    }, { padding, print });
    const what = `print colours ${print}`;
    assert.deepEqual(wrapper.titles, [
      line('In solemnitate', baselines[0], lyric, { style: 'italic' }, fill),
      line('Ut queant laxis', baselines[1], 2 * lyric, { weight: 'bold' }, fill),
      line('Hymnus', baselines[2], 0.9 * lyric, {}, fill),
    ], what);
    assert.equal(wrapper.content, `translate(${padding - box.x},${baselines[2] + 10 - box.y})`, what);
    assert.deepEqual([wrapper.reported, wrapper.height, wrapper.background, wrapper.viewBox],
      [height, String(height), String(height), `0 0 ${box.width + 2 * padding} ${height}`], what);
    // The faces the lyrics (as the preview shows them) and the titles use.
    assert.deepEqual(wrapper.faces, [
      '"Palatino Linotype" italic 400 true',
      '"Palatino Linotype" normal 400 true',
      '"Palatino Linotype" normal 700 true',
      'Garamond normal 400 true',
    ], what);
  }
  assertNoPageErrors(page);
});

test('Copia GABC puts the text box\'s exact content on the clipboard', async (t) => {
  const page = await pageFor(t, shared, { options: { permissions: ['clipboard-read', 'clipboard-write'] } });
  const dialogs = recordDialogs(page);
  await afterRender(page, () => setEditorText(page, GABC_WITH_ACCENTS));
  // [case, set-up in the page, alert, copied by the desktop host (else on the clipboard)]
  const cases = [
    ['clipboard', () => {}, 'GABC copiato negli appunti!', false],
    ['desktop host', () => {
      navigator.clipboard.writeText = () => Promise.reject(new Error('negato'));
      window.neumoraHost = { copyText: async (text) => { window.hostCopied = text; return true; } };
    }, 'GABC copiato negli appunti!', true],
    ['copy command', () => {
      window.neumoraHost = undefined;
    }, 'GABC copiato!', false],
  ];
  for (const [name, setUp, alert, byHost] of cases) {
    await page.evaluate(setUp);
    await page.evaluate(() => Clipboard.prototype.writeText.call(navigator.clipboard, ''));
    dialogs.length = 0;
    await click(page, 'lnkCopyGabc');
    await untilDialogs(dialogs, 1);
    assert.deepEqual(dialogs, [alert], name);
    const copied = await page.evaluate(async () => [await navigator.clipboard.readText(), window.hostCopied]);
    assert.deepEqual(copied, byHost ? ['', GABC_WITH_ACCENTS] : [GABC_WITH_ACCENTS, undefined], name);
    await page.evaluate(() => { window.hostCopied = undefined; });
  }
  assert.equal(await page.evaluate(() => document.getElementById('editor').value), GABC_WITH_ACCENTS);
  assertNoPageErrors(page);
});

test('Scarica .gabc saves the text box byte for byte', async (t) => {
  const page = await pageFor(t, shared);
  await afterRender(page, () => setEditorText(page, GABC_WITH_ACCENTS));
  const { name, bytes } = await downloadOf(page, () => click(page, 'lnkDownloadGabc'));
  assert.equal(name, 'canto.gabc');
  assert.deepEqual(bytes, Buffer.from(GABC_WITH_ACCENTS, 'utf8'));
  assertNoPageErrors(page);
});

const DRAWING_EXPORTS = ['export-png-full', 'export-png-cropped', 'export-svg-cropped', 'export-pdf-full', 'export-pdf-cropped'];

test('with no drawing shown every drawing export says so and changes nothing', async (t) => {
  const page = await pageFor(t, shared);
  const dialogs = recordDialogs(page);
  let downloads = 0;
  page.on('download', () => { downloads += 1; });
  await setControl(page, 'group-verses-toggle', true, 'change');
  await afterRender(page, () => setEditorText(page, '(c4) Ky(f)ri(g)e(h)'));
  page.consoleErrors.splice(0); // the failed render's own diagnostic
  const before = await page.evaluate(pageState);
  for (const id of DRAWING_EXPORTS) await click(page, id);
  await untilDialogs(dialogs, DRAWING_EXPORTS.length);
  assert.deepEqual(dialogs, DRAWING_EXPORTS.map(() => NO_DRAWING));
  assert.equal(downloads, 0);
  assert.deepEqual(await page.evaluate(pageState), before);
  assertNoPageErrors(page);
});

// A desktop host whose save dialog records what it is given and answers with
// window.saveReply().
function fakeHost() {
  window.saves = [];
  window.saveReply = async () => ({ saved: false });
  window.neumoraHost = { saveFile: async (file) => { window.saves.push(file); return window.saveReply(); } };
}

test('in the desktop window files go to the host\'s save dialog; cancelling is silent', async (t) => {
  const page = await pageFor(t, shared, { options: { init: fakeHost } });
  const dialogs = recordDialogs(page);
  await afterRender(page, () => setEditorText(page, GABC_WITH_ACCENTS));
  const before = await page.evaluate(pageState);
  // [control, name, description, type, extensions]
  const rows = [
    ['export-png-full', 'canto.png', 'Immagine PNG', 'image/png', ['png']],
    ['export-png-cropped', 'canto-ritagliato.png', 'Immagine PNG', 'image/png', ['png']],
    ['export-svg-cropped', 'canto-ritagliato.svg', 'File SVG', 'image/svg+xml', ['svg']],
    ['export-pdf-full', 'canto.pdf', 'File PDF', 'application/pdf', ['pdf']],
    ['export-pdf-cropped', 'canto-ritagliato.pdf', 'File PDF', 'application/pdf', ['pdf']],
    ['lnkDownloadGabc', 'canto.gabc', 'File GABC', 'text/plain', ['gabc']],
  ];
  for (const [id] of rows) await click(page, id);
  await page.waitForFunction((n) => window.saves.length === n, rows.length, { timeout: 30000 });
  const saves = await page.evaluate(() => window.saves);
  for (const [id, name, description, mimeType, extensions] of rows) {
    const file = saves.find((save) => save.name === name);
    assert.ok(file, id);
    assert.deepEqual([file.description, file.mimeType, file.extensions], [description, mimeType, extensions], id);
    assert.ok(file.base64.length > 0, id);
  }
  const gabc = saves.find((save) => save.name === 'canto.gabc');
  assert.deepEqual(Buffer.from(gabc.base64, 'base64'), Buffer.from(GABC_WITH_ACCENTS, 'utf8'));
  assert.deepEqual(dialogs, []);
  assert.deepEqual(await page.evaluate(pageState), before);

  // Any other failure is told.
  await page.evaluate(() => { window.saveReply = () => Promise.reject(new Error('disco pieno')); });
  for (const id of ['lnkDownloadGabc', 'export-png-cropped']) await click(page, id);
  await page.waitForFunction(() => window.saves.length === 8);
  await untilDialogs(dialogs, 2);
  assert.deepEqual(dialogs, ['Errore nel salvataggio: disco pieno', 'Errore nel salvataggio: disco pieno']);
  assert.deepEqual(await page.evaluate(pageState), before);
  assertNoPageErrors(page);
});

test('print colours: staff lines, ledger lines and bars in the staff colour, white turned black', async (t) => {
  const page = await pageFor(t, shared);
  // Notes above and below the staff draw ledger lines.
  await afterRender(page, () => setEditorText(page, '%%\n(c4) Al(m)le(b)lú(m)ia.(d) (::)'));
  // [staff colour, dark mode, expected colour of the staff's lines]
  const cases = [
    ['#ff0000', false, '#ff0000'],
    ['#ffffff', true, '#000000'],
  ];
  for (const [colour, dark, expected] of cases) {
    await afterRender(page, () => setControl(page, 'inputStaffColor', colour, 'change'));
    if (dark) await afterRender(page, () => setControl(page, 'dark-mode-toggle', true, 'change'));
    const colours = await page.evaluate(async () => {
      const { createSafeWrapper, shownDrawing } = await import('./js/export/wrapper.js');
      const { wrapper } = createSafeWrapper(shownDrawing(), 0, true);
      const values = (selector, attribute) =>
        [...new Set([...wrapper.querySelectorAll(selector)].map((el) => el.getAttribute(attribute)))];
      return {
        staff: values('line.staffLine', 'stroke'),
        ledger: values('line.ledgerLine', 'stroke'),
        bars: values('rect.dividerLine', 'fill'),
        notes: values('path', 'fill'),
      };
    });
    assert.deepEqual(colours, { staff: [expected], ledger: [expected], bars: [expected], notes: ['#000000'] }, colour);
  }
  assertNoPageErrors(page);
});
