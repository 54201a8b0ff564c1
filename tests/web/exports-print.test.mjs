// The print-grade exports, checked with the tools a printer's user has:
// the PDFs through poppler (fonts embedded, no bitmaps, real text, pages
// whose staves fill the text area), the SVG file through rsvg as well as
// Chromium, and the PNG's recorded resolution.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, rmSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  useBrowser, pageFor, assertNoPageErrors, afterRender, setControl, setEditorText, recordDialogs, downloadOf,
} from './harness.mjs';

const shared = useBrowser();

const click = (page, id) => page.click(`#${id}`);

// A page for one test whose exports may take a while on a busy machine.
async function exportingPage(t, options) {
  const page = await pageFor(t, shared, options);
  page.setDefaultTimeout(120000);
  return page;
}

// A scratch folder for one test, removed when it ends.
function scratch(t) {
  const dir = mkdtempSync(path.join(tmpdir(), 'neumora-exports-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  return dir;
}

function run(command, args) {
  return execFileSync(command, args, { encoding: 'latin1', maxBuffer: 64 << 20 });
}

// The fonts pdffonts lists: [{ name, type, embedded }].
function pdfFonts(file) {
  const lines = run('pdffonts', [file]).split('\n').slice(2).filter((line) => line.trim());
  return lines.map((line) => {
    const fields = line.trim().split(/\s+/);
    // name type [type...] encoding emb sub uni object ID
    return { name: fields[0], embedded: fields.at(-5) === 'yes' };
  });
}

// The images pdfimages lists (its two heading lines left out).
const pdfImages = (file) => run('pdfimages', ['-list', file]).split('\n').slice(2).filter((line) => line.trim());

// The pages of a PDF as grey maps at `dpi`: [{ width, height, pixels }].
function pdfPages(file, dir, dpi) {
  const prefix = path.join(dir, 'page');
  run('pdftoppm', ['-gray', '-r', String(dpi), file, prefix]);
  return readdirSync(dir).filter((name) => name.startsWith('page') && name.endsWith('.pgm')).sort().map((name) => {
    const bytes = readFileSync(path.join(dir, name));
    const header = bytes.toString('latin1', 0, 40).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
    return { width: Number(header[1]), height: Number(header[2]), pixels: bytes.subarray(header[0].length) };
  });
}

// The rows and columns of a grey map that hold ink: { rows, left, right }.
function inkOf({ width, height, pixels }) {
  const rows = [];
  let left = width;
  let right = -1;
  for (let y = 0; y < height; y += 1) {
    let inked = false;
    for (let x = 0; x < width; x += 1) {
      if (pixels[y * width + x] < 128) {
        inked = true;
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
    if (inked) rows.push(y);
  }
  return { rows, left, right };
}

// Words of the sample hymn's lyrics, as a reader would search for them.
const LYRICS = ['Ut', 'queant', 'laxis', 'Sancte', 'Joánnes', 'Amen'];

test('the A4 PDF is vector: embedded faces, no bitmap, the lyrics as text', async (t) => {
  const page = await exportingPage(t);
  const dialogs = recordDialogs(page);
  await afterRender(page, () => setControl(page, 'input-title', 'Ut queant laxis'));
  const dir = scratch(t);
  for (const [id, name] of [['export-pdf-full', 'canto.pdf'], ['export-pdf-cropped', 'canto-ritagliato.pdf']]) {
    const download = await downloadOf(page, () => click(page, id));
    assert.equal(download.name, name);
    const file = path.join(dir, name);
    writeFileSync(file, download.bytes);
    const fonts = pdfFonts(file);
    assert.ok(fonts.length >= 2, `${id}: faces of the lyrics and the title: ${JSON.stringify(fonts)}`);
    assert.deepEqual(fonts.filter((font) => !font.embedded), [], `${id}: every face embedded`);
    assert.deepEqual(pdfImages(file), [], `${id}: no images`);
    const text = run('pdftotext', ['-enc', 'UTF-8', file, '-']);
    // Syllables joined again into words.
    const words = Buffer.from(text, 'latin1').toString('utf8').replace(/-\s*/g, '').replace(/\s+/g, ' ');
    for (const word of [...LYRICS, 'laxis']) assert.ok(words.includes(word), `${id}: "${word}" in ${words.slice(0, 300)}`);
  }
  const info = run('pdfinfo', [path.join(dir, 'canto.pdf')]);
  assert.match(info, /Page size:\s+595\.2\d* x 841\.8\d* pts \(A4\)/);
  assert.deepEqual(dialogs, []);
  assertNoPageErrors(page);
});

// The sample hymn's five stanzas, three times over: far taller than a page.
async function longChant(page) {
  return page.evaluate(async () => {
    const { SAMPLE_GABC } = await import('./js/sample.js');
    const [header, body] = SAMPLE_GABC.split('%%\n');
    return `${header}%%\n${[body, body, body].join('\n(::)\n')}`;
  });
}

test('a long chant fills several A4 pages, whatever the window\'s width', async (t) => {
  const dir = scratch(t);
  const layouts = [];
  for (const width of [900, 1920]) {
    const page = await exportingPage(t, { options: { viewport: { width, height: 900 } } });
    const dialogs = recordDialogs(page);
    await afterRender(page, async () => setEditorText(page, await longChant(page)));
    const before = await page.evaluate(() => document.getElementById('chant-preview').innerHTML);
    const { bytes } = await downloadOf(page, async () => {
      await click(page, 'export-pdf-full');
      // The page says what it is doing, and answers meanwhile.
      await page.waitForSelector('#export-progress');
      assert.match(await page.textContent('#export-progress'), /^Esportazione PDF A4/);
    });
    await page.waitForSelector('#export-progress', { state: 'detached' });
    assert.equal(await page.evaluate(() => document.getElementById('chant-preview').innerHTML), before, 'preview untouched');
    const file = path.join(dir, `long-${width}.pdf`);
    writeFileSync(file, bytes);
    const pagesDir = mkdtempSync(path.join(dir, 'pages-'));
    const dpi = 50;
    const mm = (pixels) => (pixels * 25.4) / dpi;
    const pages = pdfPages(file, pagesDir, dpi);
    assert.ok(pages.length >= 2, `${pages.length} pages`);
    const text = Buffer.from(run('pdftotext', ['-enc', 'UTF-8', file, '-']), 'latin1').toString('utf8');
    pages.forEach((pageMap, i) => {
      const ink = inkOf(pageMap);
      const what = `page ${i + 1} of ${pages.length} (window ${width})`;
      // The staves span the text area (180 mm between the margins).
      assert.ok(mm(ink.right - ink.left) >= 175 && mm(ink.left) >= 14 && mm(pageMap.width - ink.right) >= 14,
        `${what}: ink from ${mm(ink.left)} to ${mm(ink.right)} mm`);
      // Nothing in the top margin; below the text area only the page number.
      assert.ok(mm(ink.rows[0]) >= 14, `${what}: ink at ${mm(ink.rows[0])} mm from the top`);
      const foot = ink.rows.filter((row) => mm(row) > 282).map(mm);
      assert.ok(foot.every((y) => y > 284 && y < 291), `${what}: ink at the foot ${foot}`);
      assert.ok(text.split('\f')[i].trim().split(/\s+/).includes(String(i + 1)), `${what}: numbered`);
    });
    layouts.push(pages.length);
    assert.deepEqual(dialogs, []);
    assertNoPageErrors(page);
  }
  assert.equal(layouts[0], layouts[1], 'the same pages from a narrow and a wide window');
});

// The family names an SVG file's texts use, and those it embeds.
function svgFaces(text) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const used = new Set();
  for (const el of root.querySelectorAll('text, tspan')) {
    const family = el.getAttribute('font-family') || el.style.fontFamily;
    if (family) used.add(family.replace(/['"]/g, ''));
  }
  const embedded = [...text.matchAll(/@font-face\{font-family:"([^"]+)";[^}]*src:url\("data:font\/ttf;base64,/g)].map((m) => m[1]);
  return {
    used: [...used].sort(),
    embedded: [...new Set(embedded)].sort(),
    width: root.getAttribute('width'),
    height: root.getAttribute('height'),
    rootStyle: root.getAttribute('style'),
    titles: [...root.children].filter((el) => el.localName === 'text').map((el) => el.textContent),
  };
}

// The SVG file's texts alone, painted black on white, at the given size.
function textsOnly(text) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  for (const el of [...root.querySelectorAll('path, use, line, rect, polygon, polyline, ellipse, circle')]) el.remove();
  for (const el of root.querySelectorAll('text, tspan')) el.setAttribute('fill', '#000000');
  return new XMLSerializer().serializeToString(root);
}

// Compares two PNGs (base64) in the page by the columns and the rows their
// ink takes: { sizes, columns: [inked in the first, in the second, in both,
// in either], rows: likewise }. Texts set in another face take other columns.
function compareInk([first, second]) {
  const load = (base64) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.src = `data:image/png;base64,${base64}`;
  });
  return Promise.all([load(first), load(second)]).then(([a, b]) => {
    const width = Math.min(a.width, b.width);
    const height = Math.min(a.height, b.height);
    const inked = (image) => {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, width, height);
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, width, height).data;
      const columns = new Uint8Array(width);
      const rows = new Uint8Array(height);
      for (let i = 0; i < width * height; i += 1) {
        if (data[4 * i] + data[4 * i + 1] + data[4 * i + 2] < 384) {
          columns[i % width] = 1;
          rows[Math.floor(i / width)] = 1;
        }
      }
      return { columns, rows };
    };
    const [inkA, inkB] = [inked(a), inked(b)];
    const tally = (x, y) => {
      const counts = [0, 0, 0, 0];
      for (let i = 0; i < x.length; i += 1) {
        counts[0] += x[i];
        counts[1] += y[i];
        counts[2] += x[i] & y[i];
        counts[3] += x[i] | y[i];
      }
      return counts;
    };
    return { sizes: [a.width, a.height, b.width, b.height], columns: tally(inkA.columns, inkB.columns), rows: tally(inkA.rows, inkB.rows) };
  });
}

test('the SVG file carries its faces and draws alike in Chromium and rsvg', async (t) => {
  const page = await exportingPage(t);
  await afterRender(page, () => setControl(page, 'input-title', 'Ut queant laxis'));
  await afterRender(page, () => setControl(page, 'dark-mode-toggle', false, 'change'));
  const box = await page.evaluate(async () => {
    const width = (await import('./js/export/wrapper.js')).shownDrawing().getBBox().width;
    (await import('./js/preview.js')).cullFarLines();
    return width;
  });
  const { name, bytes } = await downloadOf(page, () => click(page, 'export-svg-cropped'));
  assert.equal(name, 'canto-ritagliato.svg');
  const svg = bytes.toString('utf8');
  const faces = await page.evaluate(svgFaces, svg);
  assert.ok(faces.embedded.length >= 2, `lyrics and title faces: ${faces.embedded}`);
  assert.deepEqual(faces.used, faces.embedded, 'names only the faces it embeds');
  assert.equal(Number(faces.width), box, 'the drawing\'s own width');
  assert.equal(faces.rootStyle, null, 'no preview scaling');
  assert.deepEqual(faces.titles, ['Ut queant laxis']);

  // The texts alone, drawn by both at the file's size.
  const dir = scratch(t);
  const textFile = path.join(dir, 'texts.svg');
  writeFileSync(textFile, await page.evaluate(textsOnly, svg));
  const byRsvg = execFileSync('rsvg-convert', ['--background-color', 'white', textFile]);
  const byChromium = await page.evaluate(async (text) => {
    const image = new Image();
    image.src = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0);
    return canvas.toDataURL('image/png').split(',')[1];
  }, readFileSync(textFile, 'utf8'));
  const alike = await page.evaluate(compareInk, [byChromium, byRsvg.toString('base64')]);
  // Each rounds the file's fractional size its own way.
  alike.sizes.slice(0, 2).forEach((size, i) => assert.ok(Math.abs(size - alike.sizes[i + 2]) <= 1, `sizes ${alike.sizes}`));
  // The texts take the same columns (their widths) and rows (their sizes;
  // the two smooth the edges of a line of text differently, a pixel or so).
  for (const [what, share] of [['columns', 0.95], ['rows', 0.9]]) {
    const [, , both, either] = alike[what];
    assert.ok(both / either > share, `${what} inked by both ${alike[what]}`);
  }
  assertNoPageErrors(page);
});

test('the PNG records 300 dpi and is drawn at that resolution', async (t) => {
  const page = await exportingPage(t);
  const box = await page.evaluate(async () => {
    const width = (await import('./js/export/wrapper.js')).shownDrawing().getBBox().width;
    (await import('./js/preview.js')).cullFarLines();
    return { width };
  });
  const { bytes } = await downloadOf(page, () => click(page, 'export-png-cropped'));
  assert.equal(bytes.readUInt32BE(16), Math.floor(box.width * 300 / 96));
  // The chunk after the header: pHYs, 11811 dots per metre both ways.
  const at = 8 + 25;
  assert.equal(bytes.toString('latin1', at + 4, at + 8), 'pHYs');
  assert.deepEqual([bytes.readUInt32BE(at + 8), bytes.readUInt32BE(at + 12), bytes[at + 16]], [11811, 11811, 1]);
  assertNoPageErrors(page);
});

test('an export that fails says why in Italian and changes nothing', async (t) => {
  const page = await exportingPage(t);
  const dialogs = recordDialogs(page);
  // The faces cannot be read (a site missing its files).
  await page.route('**/*.ttf', (route) => route.abort());
  const before = await page.evaluate(() => [document.getElementById('chant-preview').innerHTML, document.getElementById('editor').value]);
  // One after the other: a click while an export runs may find it still busy.
  for (const id of ['export-pdf-full', 'export-svg-cropped']) {
    const shown = dialogs.length;
    await click(page, id);
    for (let waited = 0; dialogs.length === shown; waited += 50) {
      assert.ok(waited < 30000, `no message after ${id}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    await page.waitForFunction(() => !document.getElementById('export-progress'));
  }
  assert.deepEqual(dialogs.map((text) => text.replace(/ \(.*\)$/, '')).sort(), [
    'Errore durante la generazione del PDF: impossibile leggere il font Garamond',
    "Errore nella generazione dell'SVG: impossibile leggere il font Garamond",
  ]);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('chant-preview').innerHTML, document.getElementById('editor').value]), before);
  page.consoleErrors.splice(0); // the failures' own diagnostics
  assertNoPageErrors(page);
});
